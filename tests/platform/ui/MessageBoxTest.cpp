/*
 * Checks the message, input and file boxes in two ways: answered by a BoxScript with nothing on
 * screen, and shown as real Qt dialogs driven by simulated keys and clicks. The newest living
 * script takes the calls, hands out its queued answers in order and records what was asked, so a
 * test queues answers first, calls the box functions, then reads the record. For a real dialog the
 * action is registered through whenShown beforehand, because the box call returns after the dialog
 * has closed. AppName pins the name that message and input boxes use when given no title.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/ui/MessageBox.h"
#include "support/Ventana.h"

using namespace bv::ui;
using Kind = RecordedBox::Kind;

namespace {

// A flow as the programs have them: a question, an input box, then a warning
// or a notice with a beep.
QString deleteLogbook(const QString& call) {
    // Whatever is not Yes ends the flow here, so a script that answers No needs one answer and
    // records one box.
    if (msgBox("¿Borrar el libro " + call + "?", Buttons::YesNo, Icon::Question, "Borrar") != Answer::Yes)
        return "cancelado";
    const QString key = inputBox("Escriba el indicativo", {}, "EA1");
    // A cancelled input box and an empty text both come back as "", so the flow treats them alike.
    if (key.isEmpty()) {
        msgBox("Falta el indicativo", Buttons::Ok, Icon::Warning, "ADVERTENCIA");
        return "sin indicativo";
    }
    msgBox("Libro borrado", Buttons::Ok, Icon::Information);
    beep();
    return key;
}

// Sets the application name for one test.
class AppName {
public:
    // The old name is saved in the initialiser list, before the body overwrites it.
    explicit AppName(const QString& name) : old_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(name);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT, so
    // the name does not leak into the next test.
    ~AppName() { QCoreApplication::setApplicationName(old_); }

private:
    QString old_;
};

}  // namespace

TEST(BoxScript, AnswersBoxesInOrderAndRecordsEachOne) {
    const AppName app("Bv40");
    {
        // The block ends this script's life, so the next one starts with its own empty record and
        // queue.
        BoxScript script;
        // Three answers serve four recorded boxes: Yes for the question, the text for the input
        // box, Ok for the notice. The beep takes none.
        script.answer(Answer::Yes).answerText("EA1ABC").answer(Answer::Ok);
        EXPECT_EQ(deleteLogbook("EA1ABC"), "EA1ABC");
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(script.pending(), 0);
        // Fatal on purpose, since the lines below index the list up to 3.
        ASSERT_EQ(script.boxes().size(), 4);
        const RecordedBox& question = script.boxes()[0];
        EXPECT_EQ(question.kind, Kind::Message);
        EXPECT_EQ(question.title, "Borrar");
        EXPECT_EQ(question.text, "¿Borrar el libro EA1ABC?");
        EXPECT_EQ(question.icon, Icon::Question);
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        const RecordedBox& input = script.boxes()[1];
        EXPECT_EQ(input.kind, Kind::Input);
        // deleteLogbook passes an empty title to inputBox, so the application name stands in for
        // it.
        EXPECT_EQ(input.title, "Bv40");
        EXPECT_EQ(input.defaultText, "EA1");
        EXPECT_EQ(script.boxes()[2].icon, Icon::Information);
        EXPECT_EQ(script.boxes()[3].kind, Kind::Beep);
        // The beep is recorded as a box but adds no text, hence three texts for four boxes.
        EXPECT_EQ(script.texts(),
                  QStringList({"¿Borrar el libro EA1ABC?", "Escriba el indicativo", "Libro borrado"}));
    }
    {
        BoxScript script;
        script.answer(Answer::No);
        EXPECT_EQ(deleteLogbook("EA1ABC"), "cancelado");
        EXPECT_EQ(script.boxes().size(), 1);
    }
    {
        BoxScript script;
        // A scripted "" is a real answer: inputBox returns the same value as with nothing
        // scripted, but unexpected() stays at 0.
        script.answer(Answer::Yes).answerText("").answer(Answer::Ok);
        EXPECT_EQ(deleteLogbook("EA1ABC"), "sin indicativo");
        EXPECT_EQ(script.texts().last(), "Falta el indicativo");
        EXPECT_EQ(script.boxes().last().title, "ADVERTENCIA");
        EXPECT_EQ(script.boxes().last().icon, Icon::Warning);
        EXPECT_EQ(script.unexpected(), 0);
    }
}

TEST(BoxScript, CountsBoxesItHasNoFittingAnswerFor) {
    BoxScript script;
    // Nothing scripted: the first button, or "".
    EXPECT_EQ(msgBox("a", Buttons::YesNoCancel), Answer::Yes);
    EXPECT_EQ(msgBox("b", Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(msgBox("c", Buttons::AbortRetryIgnore), Answer::Abort);
    EXPECT_EQ(msgBox("d", Buttons::RetryCancel), Answer::Retry);
    EXPECT_EQ(inputBox("e"), "");
    EXPECT_EQ(openFileName("f", "/tmp", "*.mdb"), "");
    // One count for each of the six calls above, whether message, input or file box.
    EXPECT_EQ(script.unexpected(), 6);

    // An answer the box does not offer is used up and counted.
    script.answer(Answer::Yes);
    // Yes does not fit an Ok box, so the box falls back to its first button. The misfit leaves the
    // queue, which is why pending() is 0 afterwards.
    EXPECT_EQ(msgBox("g", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(script.unexpected(), 7);
    EXPECT_EQ(script.pending(), 0);

    // A text at the head does not answer a message box; it waits for its box.
    script.answerText("EA4XYZ").answer(Answer::Cancel);
    // Unlike the misfit Answer above, a text stays queued when a message box meets it. The box
    // returns its first button, the count goes from 7 to 8, and both answers are still pending.
    EXPECT_EQ(msgBox("h", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(script.unexpected(), 8);
    EXPECT_EQ(script.pending(), 2);
    EXPECT_EQ(inputBox("i"), "EA4XYZ");
    // The same rule the other way round: Cancel is at the head, so the file box gets "" and Cancel
    // waits for box "k".
    EXPECT_EQ(saveFileName("j", "/tmp", "*.adi"), "") << "an Answer is no file name";
    EXPECT_EQ(script.unexpected(), 9);
    EXPECT_EQ(script.pending(), 1);
    EXPECT_EQ(msgBox("k", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(script.pending(), 0);

    beep();
    EXPECT_EQ(script.unexpected(), 9) << "a beep expects no answer";
    // Eleven boxes, "a" to "k", plus the beep.
    EXPECT_EQ(script.boxes().size(), 12);
}

TEST(BoxScript, HookSeesTheStateAtTheMomentOfEachBox) {
    QLineEdit call;
    BoxScript script;
    script.answer(Answer::Ok).answer(Answer::Yes);
    QStringList seen;
    QList<qsizetype> recorded;
    // The hook holds references to the locals of this test, so they must outlive the last box it
    // is called for.
    script.onBox([&](const RecordedBox& box) {
        seen << call.text() + "|" + box.text;
        recorded << script.boxes().size();
    });
    // The text changes between the two boxes, so a hook that ran late would see EB2XYZ for "uno"
    // as well.
    call.setText("EA1ABC");
    msgBox("uno");
    call.setText("EB2XYZ");
    msgBox("dos", Buttons::YesNo);
    EXPECT_EQ(seen, QStringList({"EA1ABC|uno", "EB2XYZ|dos"}));
    EXPECT_EQ(recorded, QList<qsizetype>({1, 2})) << "the box is recorded before the hook runs";
}

TEST(BoxScript, TitlesDefaultToTheApplicationName) {
    const AppName app("Zudevivo");
    BoxScript script;
    // File boxes take their path from answerText, like the input box, so the queue is two answers
    // followed by three texts in the order of the calls below.
    script.answer(Answer::Ok)
        .answer(Answer::Ok)
        .answerText("x")
        .answerText("/tmp/a.mdb")
        .answerText("/tmp/b.adi");
    msgBox("sin título");
    msgBox("con título", Buttons::Ok, Icon::Critical, "ERROR");
    inputBox("Indicativo");
    // With no title an open box says "Abrir", not the application name. Its record keeps the
    // filter in text and the starting folder in defaultText.
    EXPECT_EQ(openFileName({}, "/tmp", "Bases (*.mdb)"), "/tmp/a.mdb");
    EXPECT_EQ(saveFileName("Exportar", "/home", "ADIF (*.adi)"), "/tmp/b.adi");
    ASSERT_EQ(script.boxes().size(), 5);
    EXPECT_EQ(script.boxes()[0].title, "Zudevivo");
    EXPECT_EQ(script.boxes()[1].title, "ERROR");
    EXPECT_EQ(script.boxes()[2].title, "Zudevivo");
    EXPECT_EQ(script.boxes()[3].kind, Kind::OpenFile);
    EXPECT_EQ(script.boxes()[3].title, "Abrir");
    EXPECT_EQ(script.boxes()[3].text, "Bases (*.mdb)");
    EXPECT_EQ(script.boxes()[3].defaultText, "/tmp");
    EXPECT_EQ(script.boxes()[4].kind, Kind::SaveFile);
    EXPECT_EQ(script.boxes()[4].title, "Exportar");
}

TEST(BoxScript, TheNewestScriptAnswersUntilItEnds) {
    // Holds only while no script from another test is still alive.
    EXPECT_EQ(BoxScript::current(), nullptr);
    BoxScript outer;
    outer.answer(Answer::No);
    {
        // inner takes over while it lives; its end at the closing brace hands the boxes back to
        // outer, whose No is still unused.
        BoxScript inner;
        inner.answer(Answer::Cancel);
        EXPECT_EQ(BoxScript::current(), &inner);
        EXPECT_EQ(msgBox("dentro", Buttons::YesNoCancel), Answer::Cancel);
        EXPECT_EQ(inner.boxes().size(), 1);
    }
    EXPECT_EQ(BoxScript::current(), &outer);
    EXPECT_EQ(msgBox("fuera", Buttons::YesNo), Answer::No);
    // "dentro" is missing here because a box is recorded by the script that answers it, not by the
    // ones beneath.
    EXPECT_EQ(outer.texts(), QStringList({"fuera"}));
}

namespace {

// Runs `act` on the modal dialog of type D once it is up.
template <typename D, typename F>
void whenShown(F act) {
    // act is copied into the callback, so a temporary lambda may be passed. Whatever that lambda
    // captures by reference must still exist when the dialog opens.
    bv::test::AlAbrirse<D>([act](D& dialog) { act(&dialog); });
}

// Compares captions without the mnemonic mark, so "Aceptar" finds "&Aceptar". The caption is
// copied first because remove() edits in place. Hidden buttons are passed over, and the result is
// null when nothing matches.
QAbstractButton* buttonWithText(QWidget* dialog, const QString& text) {
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (QString(button->text()).remove('&') == text && button->isVisible()) return button;
    return nullptr;
}

}  // namespace

TEST(MessageBoxOnScreen, ShowsSpanishButtonsWithLettersAndReturnsTheOneChosen) {
    const AppName app("Bv40");
    // A living script would answer the boxes itself, and no dialog would appear for the keys and
    // clicks below.
    ASSERT_EQ(BoxScript::current(), nullptr);
    const struct {
        Buttons buttons;
        // Captions with their mnemonic marks, which decide the letters that Alt+letter and the
        // bare letter press.
        QStringList texts;
        const char* press;  // a button's text, or "Enter" / "Escape"
        Answer answer;
    } cases[] = {
        {Buttons::Ok, {"&Aceptar"}, "Aceptar", Answer::Ok},
        {Buttons::OkCancel, {"&Aceptar", "&Cancelar"}, "Cancelar", Answer::Cancel},
        {Buttons::OkCancel, {"&Aceptar", "&Cancelar"}, "Escape", Answer::Cancel},
        {Buttons::OkCancel, {"&Aceptar", "&Cancelar"}, "Alt+C", Answer::Cancel},
        {Buttons::YesNo, {"&Sí", "&No"}, "No", Answer::No},
        {Buttons::YesNo, {"&Sí", "&No"}, "Enter", Answer::Yes},
        {Buttons::YesNo, {"&Sí", "&No"}, "Alt+N", Answer::No},
        {Buttons::YesNo, {"&Sí", "&No"}, "N", Answer::No},
        {Buttons::YesNo, {"&Sí", "&No"}, "S", Answer::Yes},
        {Buttons::YesNoCancel, {"&Sí", "&No", "&Cancelar"}, "Sí", Answer::Yes},
        {Buttons::YesNoCancel, {"&Sí", "&No", "&Cancelar"}, "Alt+S", Answer::Yes},
        {Buttons::RetryCancel, {"&Reintentar", "&Cancelar"}, "Reintentar", Answer::Retry},
        {Buttons::AbortRetryIgnore, {"&Anular", "&Reintentar", "&Omitir"}, "Omitir", Answer::Ignore},
        {Buttons::AbortRetryIgnore, {"&Anular", "&Reintentar", "&Omitir"}, "Anular", Answer::Abort},
        {Buttons::AbortRetryIgnore, {"&Anular", "&Reintentar", "&Omitir"}, "Alt+R", Answer::Retry},
    };
    for (const auto& c : cases) {
        // Holds a tag and an ampersand, so treating it as rich text would change what the user
        // reads.
        const QString text = "No existe <b>EA1ABC</b> & co";
        QStringList shown;
        QString title, plainText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Runs inside msgBox, while the dialog is open, so the locals it fills are ready once
        // msgBox returns.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            // Left empty for any other text format, which makes the comparison with text fail
            // below.
            plainText = box->textFormat() == Qt::PlainText ? box->text() : QString();
            icon = box->icon();
            for (auto* button : box->buttons()) shown << button->text();
            // Decoding matters to the length test below: "Sí" is two characters, so it goes on to
            // the button search, while "N" has size 1 and is sent as the key 'n'. "Alt+N" sends
            // 'n' with the Alt modifier.
            const QString press = QString::fromUtf8(c.press);
            if (press == "Enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (press == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press.size() == 1)
                QTest::keyClick(box, press[0].toLower().toLatin1());
            else if (press.startsWith("Alt+"))
                QTest::keyClick(box, press.back().toLower().toLatin1(), Qt::AltModifier);
            else if (auto* button = buttonWithText(box, press))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->close();
        });
        const Answer got = msgBox(text, c.buttons, Icon::Warning);
        EXPECT_EQ(got, c.answer) << c.press;
        // Both lists are sorted, so the test checks which buttons exist and not their order.
        std::sort(shown.begin(), shown.end());
        QStringList expected = c.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.press;
        EXPECT_EQ(title, "Bv40");
        EXPECT_EQ(plainText, text) << "shown as plain text";
        EXPECT_EQ(icon, QMessageBox::Warning);
    }
}

TEST(MessageBoxOnScreen, AScriptCanLeaveABoxToTheScreenAndGoesOnAfterIt) {
    BoxScript script;
    // answerOnScreen takes a place in the queue like any answer: the first box goes to the screen,
    // the second gets the scripted Yes.
    script.answerOnScreen().answer(Answer::Yes);
    QString shownTitle;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        QTest::mouseClick(buttonWithText(box, "No"), Qt::LeftButton);
    });
    EXPECT_EQ(msgBox("¿Seguir?", Buttons::YesNo, Icon::Question, "PRIMERA"), Answer::No);
    EXPECT_EQ(msgBox("¿Seguro?", Buttons::YesNo, Icon::Question, "SEGUNDA"), Answer::Yes);
    EXPECT_EQ(shownTitle, "PRIMERA");
    // A box left to the screen is still recorded, and it does not count as unexpected.
    EXPECT_EQ(script.texts(), QStringList({"¿Seguir?", "¿Seguro?"}));
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(script.pending(), 0);
}

TEST(MessageBoxOnScreen, ALongTitleOverAShortTextIsShownWhole) {
    const AppName app("Bv40");
    // Over the one-letter text "x" the title is the wider part, so the width has to come from it.
    for (const QString& title : {QStringLiteral("DEFINA ALGUN CONCURSO"),
                                QStringLiteral("No se ha podido recalcular el concurso")}) {
        int width = 0, needed = 0;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            QFont bold = box->font();
            bold.setBold(true);
            // Measured in bold with the dialog's own font, plus the room kept beside the title.
            needed = QFontMetrics(bold).horizontalAdvance(title) + kRoomBesideTitle;
            width = box->width();
            box->close();
        });
        msgBox("x", Buttons::Ok, Icon::Critical, title);
        EXPECT_GE(width, needed) << title.toStdString();
    }
}

TEST(InputBoxOnScreen, ReturnsTheTypedTextOrNothingWhenCancelled) {
    QString title, label, ok, cancel;
    whenShown<QInputDialog>([&](QInputDialog* dialog) {
        label = dialog->labelText();
        ok = dialog->okButtonText();
        cancel = dialog->cancelButtonText();
        title = dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>();
        if (!edit) {
            // The dialog must be ended before leaving, or inputBox would go on waiting.
            ADD_FAILURE() << "no text box";
            dialog->reject();
            return;
        }
        // Selecting the default first makes the typed text replace "EA1" instead of joining it.
        edit->selectAll();
        QTest::keyClicks(edit, "EB2XYZ");
        if (auto* button = buttonWithText(dialog, "Aceptar"))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            dialog->reject();
    });
    EXPECT_EQ(inputBox("Indicativo:", "Nuevo", "EA1"), "EB2XYZ");
    EXPECT_EQ(title, "Nuevo");
    EXPECT_EQ(label, "Indicativo:");
    EXPECT_EQ(ok, "&Aceptar");
    EXPECT_EQ(cancel, "&Cancelar");

    // Escape must give "", not the default "EA1" that was in the box.
    whenShown<QInputDialog>([](QInputDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(inputBox("Indicativo:", "Nuevo", "EA1"), "");
}
