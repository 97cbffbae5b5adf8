#include "ui/main_window.h"
#include "platform/gui/application.h"
#include "platform/strings.h"

TForm1* Form1 = nullptr;

namespace {

// The window and its controls as designed; the font stays the one forms are
// designed in, which the controls take.
const TFormDesign Design {"Form1", {192, 149, 928, 480}, TColor::clBtnFace};

constexpr int ButtonLeft = 56;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

constexpr TBounds buttonAt(int top)
{
    return {ButtonLeft, top, ButtonWidth, ButtonHeight};
}

constexpr TBounds PaneBounds {192, 48, 185, 313};

} // namespace

TForm1::TForm1(TApplication& owner)
    : TForm(owner, Design)
    , btnRead(*this, "Read", buttonAt(40))
    , btnDisplay(*this, "Display", buttonAt(80))
    , btnAtoZ(*this, "AtoZ", buttonAt(120))
    , redtafvoer(*this, PaneBounds)
{
    btnRead.OnClick = Handler(this, &TForm1::btnReadClick);
    btnDisplay.OnClick = Handler(this, &TForm1::btnDisplayClick);
    btnAtoZ.OnClick = Handler(this, &TForm1::btnAtoZClick);
    SetUpPane();
    SetTabOrder({&btnRead, &btnDisplay, &btnAtoZ, &redtafvoer});
    OnCreate = Handler(this, &TForm1::FormCreate);
}

void TForm1::SetUpPane()
{
    redtafvoer.SetAccessibleName("Names");
    redtafvoer.Lines().Add("redtafvoer");
}

// Hands base-class code the pane's own lines by reference, so changes made through it alter the
// pane.
TStrings& TForm1::NameLines()
{
    return redtafvoer.Lines();
}

void TForm1::FormCreate()
{
    redtafvoer.Lines().Clear();
}

void TForm1::btnReadClick()
{
    // A huge file takes seconds to read: the window shows meanwhile that
    // the program is busy, and takes no clicks.
    Application->WhileBusy([this] { ReadNames(arrNames); });
}

void TForm1::btnDisplayClick()
{
    ShowNames(arrNames);
}

void TForm1::btnAtoZClick()
{
    // Cleared before the sort, so the old order is gone by the time ShowNames runs.
    redtafvoer.Lines().Clear();
    SortNames(arrNames);
    ShowNames(arrNames);
}
