#pragma once

// Message boxes, input boxes and the beep. In the programs they are Qt dialogs
// with Spanish buttons; in tests a script records every box and answers it.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class QWidget;

namespace bv::ui {

enum class Icon { None, Critical, Warning, Question, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// What a window manager takes beside a box's title (its icon and buttons): a
// box is at least its bold title this much wider.
constexpr int kRoomBesideTitle = 120;

// Shows a modal box. An empty title shows the application's name, as a box
// without a title of its own did.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, QWidget* parent = nullptr);
// The same with another default button than the first (one of `buttons`).
Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent,
              Answer defaultAnswer);

// Input box: the typed text, or "" when cancelled (as the Windows input box).
QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 QWidget* parent = nullptr);

// File pickers: the chosen path, or "" when cancelled. Filter as in Qt ("Bases (*.mdb)").
QString openFileName(const QString& title, const QString& folder, const QString& filter,
                     QWidget* parent = nullptr);
QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                     QWidget* parent = nullptr);

void beep();

// ---- tests ----
struct RecordedBox {
    enum class Kind { Message, Input, OpenFile, SaveFile, Beep } kind = Kind::Message;
    QString title;  // as shown (application name when none was given)
    QString text;   // message or prompt; the filter of a file picker
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString defaultText;  // of an input box; the folder of a file picker
    std::optional<Answer> defaultAnswer;  // of a message box, when not its first button
};

// While a script lives, no dialog is shown: each box is recorded and answered
// with the next scripted answer (message boxes take Answer, the others text),
// but for a message box scripted to be answered on screen.
// A box without a scripted answer gets the first button (or "") and is
// counted as unexpected; so is a message box whose scripted answer is not one
// of its buttons (that answer is used up). A beep is recorded, answers nothing.
// Scripts nest: the newest one answers until it ends.
class BoxScript {
public:
    BoxScript();
    ~BoxScript();
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    BoxScript& answer(Answer a);
    BoxScript& answerText(const QString& text);
    // The next message box is recorded and shown for real, modal as in the
    // programs; the test answers it on screen (test::AlAbrirse<QMessageBox>).
    BoxScript& answerOnScreen();
    // Called for each box before answering, e.g. to check state at that moment.
    void onBox(std::function<void(const RecordedBox&)> hook);

    const QVector<RecordedBox>& boxes() const;
    int unexpected() const;     // boxes shown with no scripted answer left
    int pending() const;        // scripted answers not used
    QStringList texts() const;  // texts of the recorded boxes, beeps left out

    static BoxScript* current();

private:
    friend struct BoxScriptAccess;
    struct Impl;
    Impl* d;
};

}  // namespace bv::ui
