/*
 * Builds the uninstaller's four dialogs and carries calls from the removal run over to the window
 * thread. Buttons, scripted answers and the run's reports all enter through OnCommand, and a
 * dialog ends by passing a number to done(), which reaches the listeners of finished().
 * ProgressDialog starts its worker at the end of its own construction, when the widgets exist.
 * Command 1040 marks the run as finished, and only then does OK close the dialog with 1032.
 */
#include "uninstall/ui/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/qt/dialogos.h"
#include "uninstall/answers.h"
#include "uninstall/base/utilities.h"

namespace {

// Places in dialog units: a quarter of the font's mean letter width across, an eighth of
// its height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetricsF m(font);
        // The string holds 52 letters, so the division gives the mean width with kerning and
        // rounding evened out.
        bx_ = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
        by_ = m.height();
    }
    QRect rect(int x, int y, int w, int h) const {
        // Both edges are rounded and the size is their difference, so rectangles that share an
        // edge in units also meet in pixels. With a font height of 13, y 49 and h 6 give edges 80
        // and 89, so the height is 9, where rounding 9.75 alone would give 10.
        return QRect(across(x), down(y), across(x + w) - across(x), down(y + h) - down(y));
    }
    QSize size(int w, int h) const { return QSize(across(w), down(h)); }

private:
    int across(int units) const { return static_cast<int>(std::lround(units * bx_ / 4)); }
    int down(int units) const { return static_cast<int>(std::lround(units * by_ / 8)); }
    double bx_ = 6, by_ = 13;
};

// SharedFileDialog reads the number back from this name by skipping its first two letters, so the
// prefix must stay two letters long.
QString id_name(int id) { return QString("id%1").arg(id); }

QPushButton* make_button(QWidget* parent, int id, const char* caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(id_name(id));
    b->setGeometry(place);
    // In a dialog, auto-default buttons take over the Enter key when they get the focus. With this
    // off, Enter stays with the button that was given setDefault.
    b->setAutoDefault(false);
    return b;
}

QLabel* make_label(QWidget* parent, int id, const QString& caption, QRect place) {
    auto* l = new QLabel(caption, parent);
    // An id of 0 marks a label that needs no name, such as the picture of the progress dialog.
    if (id) l->setObjectName(id_name(id));
    l->setGeometry(place);
    l->setTextFormat(Qt::PlainText);   // names of files are shown as written
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Moves the window, keeping its size, to the middle of its screen.
void center_window(QWidget* w) {
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // Without any screen the window stays where it is.
    if (!screen) return;
    const QRect desk = screen->geometry();
    // The screen's own corner is added because a second screen need not start at 0: a window 400
    // wide on a screen 1920 wide starting at 1920 goes to 1920 + 760 = 2680.
    w->move(desk.left() + (desk.width() - w->width()) / 2, desk.top() + (desk.height() - w->height()) / 2);
}

// The picture on the left of the progress dialog: a box going out of a folder.
QPixmap progress_picture(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x1f, 0x3c, 0x88));
    sky.setColorAt(1, QColor(0x7f, 0xa8, 0xe0));
    p.fillRect(pm.rect(), sky);
    // The shapes below are placed as fractions of the size, so the picture follows the dialog's
    // font.
    const double w = size.width(), h = size.height();
    // the folder
    p.setPen(QPen(QColor(0x5a, 0x46, 0x10), 1.5));
    p.setBrush(QColor(0xf0, 0xc8, 0x50));
    p.drawRect(QRectF(w * 0.12, h * 0.62, w * 0.76, h * 0.26));
    p.drawRect(QRectF(w * 0.12, h * 0.58, w * 0.30, h * 0.05));
    // the box leaving it, and its arrow
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawRect(QRectF(w * 0.32, h * 0.30, w * 0.36, h * 0.18));
    p.setPen(QPen(Qt::white, 2.5));
    p.drawLine(QPointF(w * 0.5, h * 0.26), QPointF(w * 0.5, h * 0.10));
    p.drawLine(QPointF(w * 0.5, h * 0.10), QPointF(w * 0.40, h * 0.17));
    p.drawLine(QPointF(w * 0.5, h * 0.10), QPointF(w * 0.60, h * 0.17));
    return pm;
}

// The mark beside a finished group.
QPixmap bullet_picture(QSize size) {
    QPixmap pm(size);
    // A new pixmap has undefined content; the transparent fill lets the dialog's background show
    // round the tick.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the mark but stays at least 1.5 wide: a height of 10 gives 2, a height
    // of 5 still 1.5.
    p.setPen(QPen(QColor(0x10, 0x80, 0x20), std::max(1.5, size.height() / 5.0), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(size.width() * 0.12, size.height() * 0.55);
    tick.lineTo(size.width() * 0.40, size.height() * 0.85);
    tick.lineTo(size.width() * 0.90, size.height() * 0.15);
    p.drawPath(tick);
    return pm;
}

}  // namespace

QString window_text(const std::string& text) {
    // Decoded as file names are, since the texts can contain paths.
    QString t = QFile::decodeName(QByteArray::fromStdString(text));
    // The pairs go before the single "\r", or one line end would become two. "a\r\n\r\nb" first
    // loses its middle "\n\r" and becomes "a\r\n\nb", then "a\n\nb", so the empty line is kept.
    t.replace("\n\r", "\n").replace("\r\n", "\n").replace('\r', '\n');
    return t;
}

// ---- ConfirmDialog ----

ConfirmDialog::ConfirmDialog(const UninstallModel& model) : model_(model) {
    setObjectName("ConfirmDialog");
    setWindowTitle("Confirm File Deletion");
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(321, 71));
    yes = make_button(this, 1059, "&Yes", du.rect(96, 50, 56, 14));
    yes->setDefault(true);
    no = make_button(this, 1060, "&No", du.rect(169, 50, 56, 14));
    // "Text1" only holds the place until OnInitDialog, called at the end, puts in the model's
    // text.
    text = make_label(this, 1009, "Text1", du.rect(52, 8, 259, 35));
    text->setWordWrap(true);
    icon = make_label(this, 1015, "", du.rect(14, 9, 20, 20));
    connect(yes, &QPushButton::clicked, this, [this] { OnCommand(1059); });
    connect(no, &QPushButton::clicked, this, [this] { OnCommand(1060); });
    OnInitDialog();
}

bool ConfirmDialog::OnInitDialog() {
    setWindowTitle(window_text(model_.text(1101)));
    text->setText(window_text(fill_text(model_.text(1102), model_.title())));
    // The smaller side is used because dialog units differ across and down, so the label need not
    // be square while the icon is.
    const int side = std::min(icon->width(), icon->height());
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(side, side));
    center_window(this);
    return true;
}

bool ConfirmDialog::OnCommand(int id) {
    switch (id) {
        // The numbers given to done() are AppWindow's commands: 1031 goes on to the removal, 1032
        // ends the program.
        case 1059: done(1031); return true;
        case 1060:
        case 2: done(1032); return true;
        default: return false;
    }
}

// Esc and the window's close button arrive here. QDialog's own version would end with 0, which
// AppWindow ignores, and the program would stay running with no window.
void ConfirmDialog::reject() { OnCommand(2); }

// ---- ProgressDialog ----

ProgressDialog::ProgressDialog(UninstallModel& model, const RunOptions& options, ScriptedAnswers* answers)
    : model_(model), options_(options), answers_(answers) {
    setObjectName("ProgressDialog");
    setWindowTitle("Remove Programs From Your Computer");
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(320, 218));
    details = make_button(this, 1003, "Details...", du.rect(189, 201, 56, 14));
    ok = make_button(this, 1047, "OK", du.rect(254, 201, 56, 14));
    ok->setDefault(true);
    text = make_label(this, 1009,
                      "Uninstaller will remove the software %1 from your computer. Please wait while each of the "
                      "following components is removed...",
                      du.rect(120, 10, 190, 32));
    text->setWordWrap(true);
    static constexpr struct {
        int id;
        const char* caption;
        int top, bullet_id, bullet_top;
    } rows[6] = {
        {1010, "Shared program files...", 48, 1020, 49},     {1011, "Standard program files...", 63, 1021, 64},
        {1012, "Folder items...", 78, 1022, 79},             {1013, "Program folders...", 92, 1023, 94},
        {1014, "Program directories...", 106, 1024, 107},   {1054, "Program registry entries...", 121, 1025, 122},
    };
    // Each label and its mark share an index, and the marks must keep this order: command 1034 + i
    // shows bullets[i].
    for (int i = 0; i < 6; ++i) {
        groups[i] = make_label(this, rows[i].id, rows[i].caption, du.rect(150, rows[i].top, 136, 8));
        const QRect place = du.rect(133, rows[i].bullet_top, 7, 6);
        bullets[i] = make_label(this, rows[i].bullet_id, "", place);
        bullets[i]->setPixmap(bullet_picture(place.size()));
    }
    progress = new QProgressBar(this);
    progress->setObjectName(id_name(1062));
    progress->setGeometry(du.rect(132, 142, 172, 12));
    // Only the bar is shown, without a percentage.
    progress->setTextVisible(false);
    status = make_label(this, 1063, "Text8", du.rect(132, 161, 173, 32));
    status->setWordWrap(true);
    const QRect picture = du.rect(10, 10, 67, 123);
    make_label(this, 0, "", picture)->setPixmap(progress_picture(picture.size()));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // One unit can be less than the sunken line needs, so the height gets one pixel more.
    line->setGeometry(du.rect(10, 196, 300, 1).adjusted(0, 0, 0, 1));
    connect(ok, &QPushButton::clicked, this, [this] { OnCommand(1047, 0); });
    connect(details, &QPushButton::clicked, this, [this] { OnCommand(1003, 0); });
    // Must stay last: it fills the widgets made above and starts the worker, which may call back
    // from then on.
    OnInitDialog();
}

ProgressDialog::~ProgressDialog() {
    if (!worker_) return;
    // the run cannot be stopped: let it finish without this dialog, serving the calls
    // it is waiting on meanwhile
    closing_ = true;
    while (worker_->wait(20) == thread::WaitResult::timed_out) QCoreApplication::processEvents();
}

bool ProgressDialog::OnInitDialog() {
    setWindowTitle(window_text(model_.text(1201)));
    text->setText(window_text(fill_text(model_.text(1202), model_.title())));
    status->setText("");
    // The marks are drawn already and appear one by one as commands 1034 to 1039 arrive.
    for (QLabel* b : bullets) b->hide();
    // Both buttons wait for command 1040; Details is enabled then only if there are failures to
    // list.
    ok->setEnabled(false);
    details->setEnabled(false);
    center_window(this);
    worker_ = std::make_unique<RemovalWorker>(*this, model_);
    // An empty option leaves the worker with the value it was built with.
    if (!options_.program.empty()) worker_->program = options_.program;
    if (!options_.key_store.empty()) worker_->key_store = options_.key_store;
    worker_->pause_ms = options_.pause_ms;
    // The settings above must be in place by now, as the worker's thread can read them as soon as
    // it runs.
    worker_->start();
    return true;
}

bool ProgressDialog::OnCommand(int id, int code) {
    // Sets how far each later step() moves the bar.
    if (id == 1033) {
        step_ = code;
        return true;
    }
    // 1034 shows bullets[0], the shared files, and 1039 shows bullets[5], the registry entries.
    if (id >= 1034 && id <= 1039) {
        bullets[id - 1034]->show();
        return true;
    }
    switch (id) {
        case 1040:
            // Set before OK can be used or the scripted OK is sent, because 1047 is refused while
            // it is false.
            finished_ = true;
            if (!model_.failures.empty()) {
                details->setEnabled(true);
                status->setText(window_text(model_.text(1203)));
            } else {
                status->setText(window_text(model_.text(1204)));
            }
            ok->setEnabled(true);
            if (answers_) OnCommand(1047, 0);   // nobody is there to press OK
            return true;
        case 1003: {
            // The dialog frees itself when it finishes, and the progress dialog stays open behind
            // it, so the list can be opened again.
            auto* d = new DetailsDialog(model_);
            connect(d, &QDialog::finished, d, &QObject::deleteLater);
            d->show();
            return false;
        }
        case 1047:
            // Guards against a 1047 that does not come from the button, which is disabled until
            // the end anyway.
            if (!finished_) return false;
            done(1032);
            return true;
        default: return false;
    }
}

// A close request is refused whether or not the run has ended, so the window cannot vanish under a
// worker that still reports to it.
void ProgressDialog::closeEvent(QCloseEvent* e) { e->ignore(); }

template <typename F>
void ProgressDialog::on_window_thread(F f) {
    // While the destructor waits for the worker, new calls are dropped; those queued before are
    // still served by its processEvents loop.
    if (closing_) return;
    // A blocking queued call from the window thread to itself would wait for ever, so f runs
    // directly there. From another thread the call returns only after f has run, which keeps the
    // references and order of its caller valid.
    if (QThread::currentThread() == thread())
        f();
    else
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
}

void ProgressDialog::set_range(int total) {
    // A total of 8 gives the range 0 to 8 at 0; a total of 0 gives 0 to 1 at 1, a full bar.
    on_window_thread([this, total] {
        // a range of nothing would show as a busy bar: nothing to do is all done
        progress->setRange(0, std::max(total, 1));
        progress->setValue(total > 0 ? 0 : 1);
    });
}

void ProgressDialog::step() {
    // QProgressBar ignores a value above its maximum, so the last step must be cut: at 9 of 10
    // with step_ 3, 12 would leave the bar at 9, while the minimum fills it.
    on_window_thread([this] { progress->setValue(std::min(progress->value() + step_, progress->maximum())); });
}

// Returns after the command has been carried out, unlike post_command, which queues it and goes
// on. Both use the window thread's queue, so a worker's commands keep their order.
void ProgressDialog::command(int id) {
    on_window_thread([this, id] { OnCommand(id, 0); });
}

void ProgressDialog::post_command(int id) {
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id, 0); }, Qt::QueuedConnection);
}

void ProgressDialog::message(const std::string& message_text, const std::string& title) {
    // The run pauses here until mensaje returns on the window thread.
    on_window_thread([message_text, title] { mensaje(message_text, title, caja::ok); });
}

// Returns the id of the button pressed, or 0 when there is no answer. It must not be called on the
// window thread: get() would block the very thread that has to show the question.
int ProgressDialog::ask_shared_file(const std::string& path) {
    // the question is a window of the window thread; the run waits for its answer
    struct Pending {
        std::promise<int> answer;
        // Both finished and destroyed give an answer, and a second set_value on a promise would
        // throw, so only the first one counts.
        bool given = false;
        void give(int id) {
            if (given) return;
            given = true;
            answer.set_value(id);
        }
    };
    if (closing_) return 0;
    // Shared by the two handlers, which can outlast this call: the dialog is destroyed after the
    // answer has already released the run.
    auto pending = std::make_shared<Pending>();
    std::future<int> answer = pending->answer.get_future();
    QMetaObject::invokeMethod(
        this,
        [this, path, pending] {
            auto* d = new SharedFileDialog(this, model_, path);
            connect(d, &QDialog::finished, d, [d, pending](int id) {
                pending->give(id);
                d->deleteLater();
            });
            // If the dialog goes without finishing, this 0 still frees the waiting run.
            connect(d, &QObject::destroyed, [pending] { pending->give(0); });
            d->show();
            if (answers_) d->OnCommand(answers_->next());
        },
        Qt::QueuedConnection);
    return answer.get();
}

// ---- SharedFileDialog ----

SharedFileDialog::SharedFileDialog(QWidget* owner, const UninstallModel& model, const std::string& path)
    : QDialog(owner) {
    setObjectName("SharedFileDialog");
    setWindowTitle("Remove Shared File?");
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(321, 122));
    buttons[0] = make_button(this, 1059, "&Yes", du.rect(33, 98, 56, 14));
    buttons[1] = make_button(this, 1061, "Yes to &All", du.rect(98, 98, 56, 14));
    buttons[2] = make_button(this, 1060, "&No", du.rect(163, 98, 56, 14));
    buttons[3] = make_button(this, 1062, "N&o to All", du.rect(228, 98, 56, 14));
    buttons[0]->setDefault(true);
    for (QPushButton* b : buttons) {
        // The id comes from the button's own name, "id1061" giving 1061, because the ids do not
        // follow the order of the buttons.
        const int id = b->objectName().mid(2).toInt();
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
    text = make_label(this, 1009, "Text1", du.rect(10, 10, 302, 80));
    text->setWordWrap(true);
    // a path without any "/" is shown as a name in no folder
    std::string folder, name;
    base::split_path(path, folder, name);
    // The name goes in before the folder, the order in which fill_text2 is given its two values
    // here.
    text->setText(window_text(fill_text2(model.text(1302), name, folder)));
    center_window(this);
}

bool SharedFileDialog::OnCommand(int id) {
    // Other ids are refused, so a scripted answer that matches no button leaves the question open.
    if (id != 1059 && id != 1060 && id != 1061 && id != 1062) return false;
    // The id itself is the result, which ask_shared_file hands on to the run.
    done(id);
    return true;
}

// The run is waiting for a choice, so a close request does not count as one.
void SharedFileDialog::closeEvent(QCloseEvent* e) { e->ignore(); }

// ---- DetailsDialog ----

DetailsDialog::DetailsDialog(const UninstallModel& model) {
    setObjectName("DetailsDialog");
    setWindowTitle("Dialog");
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(231, 167));
    ok = make_button(this, 1, "OK", du.rect(90, 146, 50, 14));
    ok->setDefault(true);
    edit = new QPlainTextEdit(this);
    edit->setObjectName(id_name(1005));
    edit->setGeometry(du.rect(7, 7, 217, 129));
    edit->setReadOnly(true);
    // Each failure stays on one line however long its path is; the scroll bar reaches the rest.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(ok, &QPushButton::clicked, this, [this] { OnCommand(1); });

    setWindowTitle(window_text(model.text(1400)));
    QString lines;
    // The list is copied when the dialog is built, so failures added later do not appear in it.
    for (const std::string& f : model.failures) lines += window_text(f) + "\n";
    edit->setPlainText(lines);
    center_window(this);
}

bool DetailsDialog::OnCommand(int id) {
    if (id != 1) return false;
    // Nobody acts on this result; ProgressDialog uses the finished signal only to free the dialog.
    done(0);
    return true;
}

void DetailsDialog::closeEvent(QCloseEvent* e) { e->ignore(); }
