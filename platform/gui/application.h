#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;

// The program's event loop and its windows. Every exception that leaves an
// event handler ends up in HandleException and is shown in a message box;
// the loop then goes on.
class TApplication {
public:
    // The seam for the error box: text and caption are what the user reads.
    using MessageBoxFunction = std::function<void(const std::string& text, const std::string& caption)>;

    // programPath names the executable, as argv[0] does; the title comes from it.
    explicit TApplication(std::string programPath);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Brings up the toolkit. Without a display it says so in one line and
    // ends the process, where the toolkit would abort.
    void Initialize();

    // Makes a form owned by the application and runs its OnCreate. The first
    // form made is the main form: closing it ends Run.
    template <typename Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>(*this);
        reference = form.get();
        Adopt(std::move(form));
    }
    void DestroyForm(TForm* form);
    TForm* MainForm() const;
    // The first form, in the order they were made, for which found holds.
    TForm* FindForm(const std::function<bool(const TForm&)>& found) const;

    // Shows the main form and handles events until it is closed. Answers the
    // process's exit code.
    int Run();

    // Runs work (a command's, which may take long) and returns when it has
    // ended, raising what it raised; meanwhile the windows show the program
    // is busy and take no input, as platform/gui/busy.h has it.
    void WhileBusy(const std::function<void()>& work);

    const std::string& Title() const { return title_; }

    void ShowException(const std::exception_ptr& error);
    static void HandleException(const std::exception_ptr& error) noexcept;
    void SetMessageBox(MessageBoxFunction messageBox);

    // The message as the box shows it: a full stop is added unless the
    // message is empty or already ends in a byte at or below '.'.
    static std::string MessageText(const std::string& message);
    static std::string TitleFor(const std::string& programPath);
    // The executable the title is to come from. On Windows that is the
    // module's own file, whatever its command line says; elsewhere what the
    // program was started as (argv[0]), so that a link's own name counts.
    static std::string ExecutablePath(const std::string& startedAs);

private:
    void Adopt(std::unique_ptr<TForm> form);

    // The back end's state, defined and deleted by the back end alone.
    struct Toolkit;
    struct ToolkitDeleter {
        void operator()(Toolkit* toolkit) const noexcept;
    };
    std::unique_ptr<Toolkit, ToolkitDeleter> toolkit_;
    std::string programPath_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    MessageBoxFunction messageBox_;
};

extern TApplication* Application;
