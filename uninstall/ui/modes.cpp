/*
 * Runs the uninstaller in one of three ways, chosen by the argument count. A first start copies
 * the running executable to a temporary file and launches it with a pipe descriptor, the
 * original's path and its folder. That copy reads the pipe to its end, then builds the application
 * and its window, posts command 1030 and runs the event loop. One-folder mode opens no window and
 * reports on the standard streams.
 */
#include "uninstall/ui/modes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QStyle>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/qt/dialogos.h"
#include "uninstall/answers.h"
#include "uninstall/base/exceptions.h"
#include "uninstall/base/file.h"
#include "uninstall/base/process.h"
#include "uninstall/base/utilities.h"
#include "uninstall/removal.h"
#include "uninstall/shared_files.h"
#include "uninstall/ui/app_window.h"

namespace {

// QApplication keeps referring to this count and array, so they must outlive every application
// object.
int qt_argc = 1;
char qt_name[] = "uninstall";
char* qt_argv[] = {qt_name, nullptr};

// A message box; with scripted answers the text goes to the error output instead, so
// that nothing waits for a person.
int box(const std::string& text, const std::string& title, int buttons) {
    // A box needs an application object. The handlers in copy_mode run after its local application
    // has been destroyed, so one may have to be made here.
    if (!ganchos_dialogos().mensaje && !QApplication::instance()) new QApplication(qt_argc, qt_argv);
    return mensaje(text, title, buttons);
}

void scripted_boxes() {
    // Whatever buttons were asked for, the answer is r_ok.
    ganchos_dialogos().mensaje = [](const std::string& text, const std::string& title, int) {
        std::fprintf(stderr, "uninstall: %s: %s\n", title.c_str(), text.c_str());
        return caja::r_ok;
    };
}

// Copies the running program to a new file "Del..." of the temporary folder.
std::string copy_to_temporary(const std::string& self) {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = base::join_path(tmp && *tmp ? tmp : "/tmp", "DelXXXXXX");
    // mkostemp writes the final name over the six X's in place and creates the file, so name must
    // be writable and is valid only from here on.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};
    File source;
    int64_t size = 0;
    bool ok = source.open(self, File::open_read) && source.size(size);
    std::string bytes(ok ? static_cast<size_t>(size) : 0, '\0');
    size_t done = 0;
    ok = ok && source.read(bytes.data(), bytes.size(), done);
    // write may take fewer bytes than offered, so the loop resumes at the first unwritten one; an
    // interrupted call is repeated, and a result of 0 counts as failure.
    for (size_t written = 0; ok && written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    // mkostemp gives no execute permission, without which the copy could not be started.
    ok = ok && ::fchmod(fd, 0700) == 0;
    // close stands first so that it runs even after a failure; Linux also refuses to execute a
    // file still open for writing.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

// Waits until the starting process has ended: the descriptor is the reading end of a
// pipe whose writing end that process holds until it ends.
bool wait_for_first_process(const char* handle) {
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(handle, &end, 10);
    struct stat st {};
    // The whole argument must be a number: "7x" leaves end at the x and is refused. Descriptors 0
    // to 2 are the standard streams, and anything but a pipe is turned away.
    if (errno || end == handle || *end || fd < 3 || fd > 65535 || ::fstat(static_cast<int>(fd), &st) != 0 ||
        !S_ISFIFO(st.st_mode))
        return false;
    char buf[64];
    // read gives 0 only once every writing end is closed. Interruptions go round again; another
    // error ends the wait, which still counts as done.
    for (ssize_t n; (n = ::read(static_cast<int>(fd), buf, sizeof buf)) != 0;)
        if (n < 0 && errno != EINTR) break;
    ::close(static_cast<int>(fd));
    return true;
}

}  // namespace

int uninstall_main(int argc, char** argv) {
    const char* answers = std::getenv("VK_UNINSTALL_ANSWERS");
    if (answers && *answers) scripted_boxes();
    const int arguments = argc - 1;
    if (arguments == 1) return one_folder_mode(argv[1]);
    if (arguments >= 3) return copy_mode(argv);
    return first_start();
}

int first_start() {
    std::string error;
    // Only the error matters here: bad answers stop the start before anything is copied, and the
    // copy reads them again for itself.
    ScriptedAnswers::from_environment(error);
    if (!error.empty()) {
        box(error, "Error", caja::ok);
        return -1;
    }
    const std::string self = base::module_file();
    const std::string copy = copy_to_temporary(self);
    // the copy waits until this process, which holds the writing end, has ended
    int pipe[2] = {-1, -1};
    pid_t child = -1;
    // Both ends start as close-on-exec and only the reading end is released to the copy. If the
    // copy inherited the writing end too, its own read would never reach the end.
    if (!copy.empty() && ::pipe2(pipe, O_CLOEXEC) == 0 && ::fcntl(pipe[0], F_SETFD, 0) == 0)
        child = start_program({copy, std::to_string(pipe[0]), self, base::module_folder()});
    if (pipe[0] >= 0) ::close(pipe[0]);
    // child is still -1 when the copying, the pipe or the start failed, so one branch serves all
    // three and removes the temporary file.
    if (child < 0) {
        if (!copy.empty()) ::unlink(copy.c_str());
        box("Cannot create child process", "Error", caja::ok);
        return -1;
    }
    return 0;
}

int copy_mode(char** argv) {
    if (!wait_for_first_process(argv[1])) {
        std::fprintf(stderr, "uninstall: \"%s\" is not the handle of a starting uninstall\n", argv[1]);
        return -1;
    }
    const std::string self = base::module_file();
    std::string folder, name;
    base::split_path(self, folder, name);
    // out of the installation folder, which is to go
    if (::chdir(folder.empty() ? "/" : folder.c_str()) != 0) std::perror("uninstall: chdir");
    // The installation folder has to come from the argument, since this process runs from the
    // temporary copy. It is set before the window asks for log_folder().
    base::set_log_folder(argv[3]);
    std::set_new_handler([] { throw WinException("Out of memory", errno); });

    // Stays -1, seen by the shell as 255, when the answers are bad or an exception is caught.
    int code = -1;
    try {
        std::string error;
        std::optional<ScriptedAnswers> answers = ScriptedAnswers::from_environment(error);
        if (!error.empty()) {
            box(error, "Error", caja::ok);
        } else {
            QApplication app(qt_argc, qt_argv);
            // between two dialogs no window is open; the program ends by its commands
            app.setQuitOnLastWindowClosed(false);
            app.setWindowIcon(app.style()->standardIcon(QStyle::SP_TrashIcon));
            AppWindow window(base::log_folder(), RunOptions{}, std::move(answers));
            QObject::connect(&window, &AppWindow::quit, &app, [](int c) { QCoreApplication::exit(c); });
            window.post(1030);
            const int value = app.exec();
            // A recorded failure outranks the loop's value: exit(0) with one entry in the list
            // still gives 1.
            code = window.model().failures.empty() ? value : 1;
        }
    } catch (const WinException& e) {
        char text[512];
        std::snprintf(text, sizeof text, "%s, Error %d", e.what(), e.error());
        box(text, "Exception", caja::ok | caja::exclamacion);
    } catch (const ModelException&) {
        box("Model Exception", "Exception", caja::ok | caja::exclamacion);
    } catch (const FileException&) {
        // the model has shown its own box
    } catch (const std::exception&) {
        box("Unknown", "Exception", caja::ok | caja::exclamacion);
    }
    // self is the temporary copy, not the installed program. Caught exceptions reach this line
    // too.
    schedule_delete_at_reboot(self);
    return code;
}

int one_folder_mode(const char* folder) {
    try {
        return unregister_folder(folder, stdout);
    } catch (const FileException& e) {
        std::fprintf(stderr, "uninstall: %s\n", e.what());
        return -1;
    }
}
