/*
 * Gives each test its own folder, box recorder and window, and short helpers to write the names
 * file and read back the pane and the boxes. The members are built before SetUp makes the form,
 * and outlive it, since TearDown destroys it first.
 */
#pragma once

#include "ui/main_window.h"

#include "gui_probe.h"
#include "gui_session.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Lines = std::vector<std::string>;

// The main window, shown, with a scratch folder as the working directory
// and the error box recorded.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiSession::application().CreateForm(form);
        form->Show();
    }
    void TearDown() override { GuiSession::application().DestroyForm(form); }

    // Replaces the whole file, so a test can call it again before another Read.
    void names(std::string_view bytes) { dir.write("Names.txt", bytes); }

    Lines pane() const { return LinesOf(form->redtafvoer); }

    Lines boxTexts() const
    {
        Lines texts;
        for (const auto& box : session.boxes)
            texts.push_back(box.text);
        return texts;
    }

    ScratchDir dir;
    GuiSession session;
    TForm1* form = nullptr;
};
