// The program's windows while a box shows: neither the user nor a screen
// reader can use them, and they come back as they were.

#include "modal_windows.h"
#include "native.h"
#include "platform/gui/modal_windows.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/rich_edit.h"

#include "pane_on_a_form.h"

#include <QAccessible>
#include <QApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// Shows a form holding a button and the pane, then runs a callback through ShowModally where a
// real box would be. The form must be disabled inside the callback and enabled again outside it,
// after an exception too, and the pane must get back the read-only state it had.
class ModalWindowsQt : public ::testing::Test, protected PaneOnAForm {
protected:
    void SetUp() override
    {
        button = std::make_unique<TButton>(*form);
        button->SetBounds(10, 10, 80, 30);
        ShowForm();
        edit->setPlainText(QStringLiteral("Ann\nBob"));
        widgetOf(*button)->setFocus();
    }

    QAccessibleEditableTextInterface* screenReader() const
    {
        return QAccessible::queryAccessibleInterface(edit)->editableTextInterface();
    }

    // Destroyed before the form it was made on, since a derived class's members go before its
    // base's.
    std::unique_ptr<TButton> button;
};

TEST_F(ModalWindowsQt, AScreenReaderCannotEditThePaneWhileABoxShows)
{
    QtModalWindows windows;
    ShowModally(windows, [&] {
        EXPECT_FALSE(widgetOf(*form)->isEnabled());
        screenReader()->insertText(0, QStringLiteral("inserted"));
        screenReader()->deleteText(0, 3);
        screenReader()->replaceText(0, 3, QStringLiteral("replaced"));
        QApplication::processEvents();
        EXPECT_TRUE(edit->toPlainText() == QStringLiteral("Ann\nBob")) << edit->toPlainText().toStdString();
    });
    EXPECT_TRUE(widgetOf(*form)->isEnabled());
    EXPECT_FALSE(edit->isReadOnly());
    // The same call that changed nothing under the box must edit now, which shows that the earlier
    // calls failed because of the box and not for want of a working interface.
    screenReader()->insertText(0, QStringLiteral("typed "));
    EXPECT_TRUE(edit->toPlainText() == QStringLiteral("typed Ann\nBob"));
}

TEST_F(ModalWindowsQt, TheWindowsComeBackHoweverTheBoxGoes)
{
    QtModalWindows windows;
    EXPECT_THROW(ShowModally(windows, [] { throw std::runtime_error("the box could not show"); }), std::runtime_error);
    EXPECT_TRUE(widgetOf(*form)->isEnabled());
    EXPECT_FALSE(edit->isReadOnly());
}

TEST_F(ModalWindowsQt, AReadOnlyPaneStaysReadOnlyAfterTheBox)
{
    // Set before the box, so a restore that simply cleared the flag would fail here.
    edit->setReadOnly(true);
    QtModalWindows windows;
    ShowModally(windows, [] {});
    EXPECT_TRUE(edit->isReadOnly());
}
