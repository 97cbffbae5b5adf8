#include "ui/main_window.h"
#include "platform/gui/application.h"
#include "platform/strings.h"

TForm1* Form1 = nullptr;

namespace {

// The window as designed; its font stays the one forms are designed in,
// which the controls take.
const TFormDesign Design {"Form1", 192, 149, 928, 480, TColor::clBtnFace};

constexpr int ButtonLeft = 56;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace

TForm1::TForm1(TApplication& owner)
    : TForm(owner, Design)
    , btnRead(*this)
    , btnDisplay(*this)
    , btnAtoZ(*this)
    , redtafvoer(*this)
{
    SetUpButton(btnRead, "Read", 40, &TForm1::btnReadClick);
    SetUpButton(btnDisplay, "Display", 80, &TForm1::btnDisplayClick);
    SetUpButton(btnAtoZ, "AtoZ", 120, &TForm1::btnAtoZClick);
    SetUpPane();
    SetTabOrder({&btnRead, &btnDisplay, &btnAtoZ, &redtafvoer});
    OnCreate = Handler(this, &TForm1::FormCreate);
}

void TForm1::SetUpButton(TButton& button, const char* caption, int top, void (TForm1::*handler)())
{
    button.SetCaption(caption);
    button.SetBounds(ButtonLeft, top, ButtonWidth, ButtonHeight);
    button.OnClick = Handler(this, handler);
}

void TForm1::SetUpPane()
{
    redtafvoer.SetBounds(192, 48, 185, 313);
    redtafvoer.SetAccessibleName("Names");
    redtafvoer.Lines().Add("redtafvoer");
}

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
    redtafvoer.Lines().Clear();
    SortNames(arrNames);
    ShowNames(arrNames);
}
