#pragma once

#include "names/name_list.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/rich_edit.h"

class TApplication;

// The program's window: three commands over the name list, and the pane
// that shows the names.
class TForm1 : public TForm, public TNameList {
public:
    explicit TForm1(TApplication& owner);

    TButton btnRead;
    TButton btnDisplay;
    TButton btnAtoZ;
    TRichEdit redtafvoer;

    void FormCreate();
    void btnReadClick();
    void btnDisplayClick();
    void btnAtoZClick();

protected:
    TStrings& NameLines() override;

private:
    void SetUpPane();
};

extern TForm1* Form1;
