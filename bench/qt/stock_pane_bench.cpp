// The pane's own layout against the toolkit's stock text edits, which it
// stands in for: one name that fills the pane to its limit, appended as
// Display appends it and painted, in the program's pane (the back end's
// edit, on its own layout), a stock QTextEdit and a stock QPlainTextEdit,
// each set up as the pane is, side by side on one form, offscreen.

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/qt/native.h"
#include "platform/gui/rich_edit.h"
#include "platform/strings.h"

#include "bench_report.h"
#include "gui_probe.h"
#include "hard_names.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

TForm* form = nullptr;
TRichEdit* pane = nullptr;
QTextEdit* stockTextEdit = nullptr;
QPlainTextEdit* stockPlainTextEdit = nullptr;

template <typename Edit>
void setUpAsThePane(Edit* edit, int left)
{
    edit->setLineWrapMode(Edit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setGeometry(left, 48, 185, 313);
}

// As the pane's lines add one: the name, then a paragraph of its own below.
template <typename Edit>
void append(Edit* edit, const QString& name)
{
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText(name);
    cursor.insertBlock();
    cursor.endEditBlock();
}

template <typename Clear, typename Append>
void appendAndPaint(benchmark::State& state, Clear clear, Append appendName)
{
    for (auto _ : state) {
        state.PauseTiming();
        clear();
        ProcessMessages();
        state.ResumeTiming();
        appendName();
        ProcessMessages();
    }
}

std::string benchmarkName(const HardName& name, const char* edit)
{
    return std::string("BM_AppendAtLimitOf/") + name.benchmark + "/" + edit;
}

void registerBenchmarks(const HardName& name)
{
    const std::string bytes = nameAtTheLimit(name);
    const QString text = QString::fromStdString(bytes);
    benchmark::RegisterBenchmark(benchmarkName(name, "pane").c_str(), [bytes](benchmark::State& s) {
        appendAndPaint(s, [] { pane->Lines().Clear(); }, [&] { pane->Lines().Add(bytes); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(benchmarkName(name, "QTextEdit").c_str(), [text](benchmark::State& s) {
        appendAndPaint(s, [] { stockTextEdit->clear(); }, [&] { append(stockTextEdit, text); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(benchmarkName(name, "QPlainTextEdit").c_str(), [text](benchmark::State& s) {
        appendAndPaint(s, [] { stockPlainTextEdit->clear(); }, [&] { append(stockPlainTextEdit, text); });
    })->Unit(benchmark::kMillisecond);
}

void printTable(const RatioReporter& reporter)
{
    const auto ms = [&](const HardName& name, const char* edit) {
        return reporter.nanoseconds(benchmarkName(name, edit)) / 1e6;
    };
    std::printf("\n%-40s %14s %14s %16s   (ms; a click is to answer within 100)\n", "one name at the pane's limit",
        "the pane", "QTextEdit", "QPlainTextEdit");
    for (const HardName& name : hardNames)
        std::printf("%-40s %14.1f %14.1f %16.1f\n", name.what, ms(name, "pane"), ms(name, "QTextEdit"),
            ms(name, "QPlainTextEdit"));
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication application("namelist");
    application.Initialize();
    application.CreateForm(form);
    form->SetBounds(0, 0, 928 + 2 * 200, 480);
    pane = new TRichEdit(*form);
    pane->SetBounds(192, 48, 185, 313);
    stockTextEdit = new QTextEdit(widgetOf(*form));
    stockTextEdit->setAcceptRichText(false);
    setUpAsThePane(stockTextEdit, 392);
    stockPlainTextEdit = new QPlainTextEdit(widgetOf(*form));
    setUpAsThePane(stockPlainTextEdit, 592);
    form->Show();
    ProcessMessages();

    for (const HardName& name : hardNames)
        registerBenchmarks(name);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);

    delete pane;
    application.DestroyForm(form);
    return 0;
}
