/*
 * Each request for a box is first turned into a RecordedBox, title and buttons included, and then
 * goes one of two ways. When a BoxScript is live, the newest one records the request and supplies
 * the answer; otherwise a modal Qt dialog is built from the same record. A script can also hand a
 * message box back to be shown for real. Live scripts form a chain through Impl::previous, headed
 * by one static pointer that has no locking, so boxes and scripts belong on one thread.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <variant>

#include "platform/ui/ActivacionInicial.h"

namespace bv::ui {

namespace {

// Hands out the static pointer by reference, so that a script's constructor and destructor can
// assign through it. Null means that real dialogs are used.
BoxScript*& currentScript() {
    static BoxScript* script = nullptr;
    return script;
}

QString shownTitle(const QString& title) {
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// The buttons of a box, in the order the Windows box showed them; the first is
// the default one.
QVector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {Answer::Ok};
        case Buttons::OkCancel:
            return {Answer::Ok, Answer::Cancel};
        case Buttons::YesNo:
            return {Answer::Yes, Answer::No};
        case Buttons::YesNoCancel:
            return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::RetryCancel:
            return {Answer::Retry, Answer::Cancel};
        case Buttons::AbortRetryIgnore:
            return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    // Never empty, even for a value outside the enumeration: the callers use first() and index 0
    // without a check.
    return {Answer::Ok};
}

// Each with its letter: Alt+letter, or the letter alone, presses it.
QString buttonText(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QStringLiteral("&Aceptar");
        case Answer::Cancel:
            return QStringLiteral("&Cancelar");
        case Answer::Yes:
            return QStringLiteral("&Sí");
        case Answer::No:
            return QStringLiteral("&No");
        case Answer::Retry:
            return QStringLiteral("&Reintentar");
        case Answer::Abort:
            return QStringLiteral("&Anular");
        case Answer::Ignore:
            return QStringLiteral("&Omitir");
    }
    return {};
}

QMessageBox::StandardButton standardButton(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Abort:
            return QMessageBox::Abort;
        case Answer::Ignore:
            return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Qt widens a box to its title in a plain font with little room to spare; a
// window manager draws titles bold beside its own buttons, so a short text
// under a long title lost the title's end.
void roomForTitle(QMessageBox& dialog) {
    // Needs the window title set already, since its width is measured here. Without a grid layout
    // the box is left as it is.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    QFont bold = dialog.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + kRoomBesideTitle;
    // An item of no height in a new row below the others, across all columns, so it forces only
    // the width: a bold title of 300 pixels asks for 420. The layout owns the item.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QWidget* ownerOf(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

Answer showMessageBox(const RecordedBox& box, QWidget* parent) {
    QMessageBox dialog(ownerOf(parent));
    dialog.setWindowTitle(box.title);
    // Texts carry callsigns, file names and data: never taken as markup.
    dialog.setTextFormat(Qt::PlainText);
    dialog.setText(box.text);
    dialog.setIcon(qtIcon(box.icon));
    // answers and buttons run in parallel: the index of the clicked button picks the answer, so
    // both must keep the same order.
    const QVector<Answer> answers = answersOf(box.buttons);
    QVector<QAbstractButton*> buttons;
    for (Answer answer : answers) {
        QPushButton* button = dialog.addButton(standardButton(answer));
        button->setText(buttonText(answer));
        buttons.append(button);
    }
    // With YesNo and a default of No the index is 1. A default that the box does not offer gives
    // -1, which falls back to the first button.
    const qsizetype byDefault = box.defaultAnswer ? answers.indexOf(*box.defaultAnswer) : 0;
    dialog.setDefaultButton(static_cast<QPushButton*>(buttons[byDefault >= 0 ? byDefault : 0]));
    roomForTitle(dialog);
    ActivacionAlMostrar(&dialog);
    dialog.exec();
    const qsizetype clicked = buttons.indexOf(dialog.clickedButton());
    if (clicked >= 0) return answers[clicked];
    // Closed without a button.
    if (answers.contains(Answer::Cancel)) return Answer::Cancel;
    if (answers.contains(Answer::No)) return Answer::No;
    // Reached by boxes with neither Cancel nor No: Ok alone gives Ok, AbortRetryIgnore gives
    // Abort.
    return answers.first();
}

QString showInputBox(const RecordedBox& box, QWidget* parent) {
    QInputDialog dialog(ownerOf(parent));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(box.title);
    dialog.setLabelText(box.text);
    // A label guesses the text format by default, so a prompt that looks like markup would be
    // rendered instead of shown as written.
    if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(box.defaultText);
    dialog.setOkButtonText(buttonText(Answer::Ok));
    dialog.setCancelButtonText(buttonText(Answer::Cancel));
    ActivacionAlMostrar(&dialog);
    // Cancelling and accepting an empty text look the same to a caller that tests isEmpty().
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}

}  // namespace

struct BoxScript::Impl {
    struct OnScreen {};
    using Scripted = std::variant<Answer, QString, OnScreen>;

    QVector<RecordedBox> boxes;
    // One queue serves message boxes and text requests alike, so answers must be scripted in the
    // order the flow asks for them. An entry of the wrong type stays at the front and holds back
    // those behind it.
    std::deque<Scripted> answers;
    int unexpected = 0;
    std::function<void(const RecordedBox&)> hook;
    BoxScript* previous = nullptr;

    // The box is appended before the hook runs, so the hook already finds it in boxes(). The hook
    // gets the caller's box, not the stored one, so growth of the list by nested boxes does not
    // touch it.
    void record(const RecordedBox& box) {
        boxes.append(box);
        if (hook) {
            const auto run = hook;  // the hook may replace itself
            run(box);
        }
    }

    // None: the box is to be shown.
    std::optional<Answer> takeAnswer(const RecordedBox& box) {
        // Recording comes first because the hook may still queue the answer for this very box.
        record(box);
        if (!answers.empty() && std::holds_alternative<OnScreen>(answers.front())) {
            answers.pop_front();
            return std::nullopt;
        }
        const QVector<Answer> fitting = answersOf(box.buttons);
        if (!answers.empty() && std::holds_alternative<Answer>(answers.front())) {
            // Answer::Yes scripted for an OkCancel box is taken off here, does not fit Ok or
            // Cancel, counts as one unexpected and makes the box return Ok.
            const Answer a = std::get<Answer>(answers.front());
            answers.pop_front();
            if (fitting.contains(a)) return a;
            // An answer the box does not offer: the flow showed another box
            // than the test expected.
        }
        ++unexpected;
        return fitting.first();
    }

    // Has no way to ask for a real dialog: with an on-screen entry in front, that entry stays
    // queued and the caller gets an empty text, counted as unexpected.
    QString takeText(const RecordedBox& box) {
        record(box);
        if (!answers.empty() && std::holds_alternative<QString>(answers.front())) {
            QString text = std::get<QString>(answers.front());
            answers.pop_front();
            return text;
        }
        ++unexpected;
        return {};
    }
};

struct BoxScriptAccess {
    static BoxScript::Impl* current() {
        BoxScript* script = BoxScript::current();
        return script ? script->d : nullptr;
    }
};

BoxScript::BoxScript() : d(new Impl) {
    d->previous = currentScript();
    currentScript() = this;
}

// Scripts have to end in reverse order of their start, as nested locals do: with A then B, ending
// B makes A current again, and ending A leaves none.
BoxScript::~BoxScript() {
    if (currentScript() == this) currentScript() = d->previous;
    delete d;
}

BoxScript& BoxScript::answer(Answer a) {
    d->answers.emplace_back(a);
    return *this;
}

BoxScript& BoxScript::answerOnScreen() {
    d->answers.emplace_back(Impl::OnScreen{});
    return *this;
}

BoxScript& BoxScript::answerText(const QString& text) {
    d->answers.emplace_back(text);
    return *this;
}

void BoxScript::onBox(std::function<void(const RecordedBox&)> hook) {
    d->hook = std::move(hook);
}

const QVector<RecordedBox>& BoxScript::boxes() const {
    return d->boxes;
}

int BoxScript::unexpected() const {
    return d->unexpected;
}

// Counts on-screen entries too. Both this and unexpected() are 0 when the flow used up the script
// and no box lacked a fitting answer.
int BoxScript::pending() const {
    return int(d->answers.size());
}

QStringList BoxScript::texts() const {
    QStringList texts;
    for (const RecordedBox& box : d->boxes)
        if (box.kind != RecordedBox::Kind::Beep) texts.append(box.text);
    return texts;
}

BoxScript* BoxScript::current() {
    return currentScript();
}

// defaultAnswer stays unset, which makes the first button the default. An answer from a script
// returns at once; a script that gives none lets the box be shown.
Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent) {
    RecordedBox box;
    box.kind = RecordedBox::Kind::Message;
    box.title = shownTitle(title);
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    if (auto* script = BoxScriptAccess::current())
        if (const std::optional<Answer> a = script->takeAnswer(box)) return *a;
    return showMessageBox(box, parent);
}

// The default matters to the dialog and the record only: a script with no fitting answer still
// returns the first button.
Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent,
              Answer defaultAnswer) {
    RecordedBox box;
    box.kind = RecordedBox::Kind::Message;
    box.title = shownTitle(title);
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    box.defaultAnswer = defaultAnswer;
    if (auto* script = BoxScriptAccess::current())
        if (const std::optional<Answer> a = script->takeAnswer(box)) return *a;
    return showMessageBox(box, parent);
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent) {
    RecordedBox box;
    box.kind = RecordedBox::Kind::Input;
    box.title = shownTitle(title);
    box.text = prompt;
    box.buttons = Buttons::OkCancel;
    box.defaultText = defaultText;
    if (auto* script = BoxScriptAccess::current()) return script->takeText(box);
    return showInputBox(box, parent);
}

namespace {

// File pickers record the filter as their text and the folder as the default.
QString pickFile(RecordedBox::Kind kind, const QString& title, const QString& folder, const QString& filter,
                 QWidget* parent) {
    const bool open = kind == RecordedBox::Kind::OpenFile;
    RecordedBox box;
    box.kind = kind;
    // An empty title takes the picker's own caption here, not the application's name.
    box.title = !title.isEmpty() ? title : open ? QStringLiteral("Abrir") : QStringLiteral("Guardar como");
    box.text = filter;
    box.buttons = Buttons::OkCancel;
    box.defaultText = folder;
    if (auto* script = BoxScriptAccess::current()) return script->takeText(box);
    return open ? QFileDialog::getOpenFileName(ownerOf(parent), box.title, folder, filter)
                : QFileDialog::getSaveFileName(ownerOf(parent), box.title, folder, filter);
}

}  // namespace

QString openFileName(const QString& title, const QString& folder, const QString& filter, QWidget* parent) {
    return pickFile(RecordedBox::Kind::OpenFile, title, folder, filter, parent);
}

QString saveFileName(const QString& title, const QString& folder, const QString& filter, QWidget* parent) {
    return pickFile(RecordedBox::Kind::SaveFile, title, folder, filter, parent);
}

// Recorded directly, not through takeAnswer, so a beep runs the hook but uses up no answer and is
// not counted as unexpected.
void beep() {
    if (auto* script = BoxScriptAccess::current()) {
        RecordedBox box;
        box.kind = RecordedBox::Kind::Beep;
        script->record(box);
        return;
    }
    QApplication::beep();
}

}  // namespace bv::ui
