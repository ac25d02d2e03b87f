// What the edit fields show and give: a text the program writes shows from its first character;
// where it does not fit its box, the hint over the field shows all of it; a result can be copied
// exactly, from the disabled fields too; a pasted megabyte is read whole and its error box fits
// on the screen; Alt with a letter or a digit types nothing.

#include <chrono>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTextCharFormat>

#include "keys_support.h"
#include "platform/form/elided_text.h"
#include "platform/form/fields.h"
#include "platform/help/hint_controller.h"
#include "window_test_support.h"
#include "yingli/form1.h"

using checks::Field;
using platform::HintController;
using window_test::ErrorBox;
using window_test::ErrorBoxWatcher;

namespace {

const QString kWindowHint = QStringLiteral("这是一个校核空心轴的扭转剪切应力的程序");

// Whether Qt's own field in the field's place, font and state looks different when its caret
// stands at the end instead of the start: the text then scrolls, so it does not fit. An oracle
// that measures nothing itself, and that the field's own look of a clipped number (shortened
// around "…", elided_numbers.h) does not hide.
bool ScrollsWithTheCaret(QLineEdit* field) {
  QLineEdit plain(field->parentWidget());
  plain.setGeometry(field->geometry());
  plain.setFont(field->font());
  plain.setEnabled(field->isEnabled());
  plain.setText(field->text());
  plain.setCursorPosition(0);
  const QImage atStart = plain.grab().toImage();
  plain.setCursorPosition(static_cast<int>(plain.text().size()));
  return atStart != plain.grab().toImage();
}

// Opens the field's context menu as a right click does and returns it.
QMenu* OpenContextMenu(QLineEdit* field) {
  const QPoint at = field->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
  QApplication::sendEvent(field, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The entry of Qt's edit menu for a standard key, found by the key it names, whatever the
// language of its caption.
QAction* EditMenuEntry(QMenu* menu, QKeySequence::StandardKey key) {
  const QString named = u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (action->text().endsWith(named)) return action;
  }
  return nullptr;
}

}  // namespace

class FieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void shownFromTheFirstCharacter_data();
  void shownFromTheFirstCharacter();
  void checksAndClearingShowTheFirstCharacter();
  void disabledFieldsCopyTheirWholeText_data();
  void disabledFieldsCopyTheirWholeText();
  void enabledResultFieldsCopyThroughTheEditMenu();
  void disabledFieldsAreNeitherFocusableNorEditable();
  void aPastedMegabyteIsReadWhole();
  void aMegabyteInTheBoxFitsTheScreen();
  void aLongTextLooksAsQtPaintsIt_data();
  void aLongTextLooksAsQtPaintsIt();
  void altWithALetterOrADigitTypesNothing_data();
  void altWithALetterOrADigitTypesNothing();
  void editMenuInTheUsersLanguage();
  void elideForDisplay_data();
  void elideForDisplay();
};

void FieldsTest::shownFromTheFirstCharacter_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("clipped");
  const struct {
    Field field;
    const char* text;
    bool clipped;
    const char* why;
  } rows[] = {
      {Field::Edit7, "162.5", false, "a short result fits"},
      {Field::Edit7, "191.081107049716", true, "the disabled 49-pixel field is too narrow"},
      {Field::Edit13, "1.54332066028505", true, "the present stress of the defaults"},
      {Field::Edit14, "1052924.4128047", true, "the allowable force of the defaults"},
      {Field::Edit15, "105292.44128047", true, "the kgf of the defaults"},
      {Field::Edit4, "47.7702767624291", false, "the wide disabled field holds 16 characters"},
      {Field::Edit4, "2.54647913290859E307", true, "the stress over a subnormal modulus"},
      {Field::Edit4, "-3.36210314311209E-4932", true, "23 characters, the longest result"},
      {Field::Edit14, "-3.36210314311209E-4932", true, "23 characters in a 50-pixel field"},
      {Field::Edit4, "", false, "an empty field"},
      {Field::Edit9, "2", false, "an input that fits"},
  };
  for (const auto& row : rows) {
    QTest::newRow(row.why) << static_cast<int>(row.field) << QString::fromUtf8(row.text)
                           << row.clipped;
  }
}

// A text the program writes shows its first character; where it does not fit, the hint over
// the field is the whole text, and elsewhere the window's hint.
void FieldsTest::shownFromTheFirstCharacter() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(bool, clipped);
  TForm1 form;
  form.show();
  form.SetFieldText(static_cast<Field>(field), text.toStdString());
  auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(field + 1));
  window_test::ShowPage(form.ui.PageControl1, field < static_cast<int>(Field::Edit8) ? 0 : 1);

  QCOMPARE(edit->text(), text);
  QCOMPARE(edit->cursorPosition(), 0);
  QCOMPARE(ScrollsWithTheCaret(edit), clipped);
  QCOMPARE(platform::IsClipped(edit), clipped);
  QCOMPARE(HintController::shownHint(edit), clipped ? text : kWindowHint);
}

// Through the buttons: the defaults' results, and the clear button, all from the first
// character, and the hint over a clipped result shows it whole.
void FieldsTest::checksAndClearingShowTheFirstCharacter() {
  TForm1 form;
  form.show();
  QTest::mouseClick(form.ui.Button3, Qt::LeftButton);
  for (QLineEdit* edit : {form.ui.Edit13, form.ui.Edit14, form.ui.Edit15}) {
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(HintController::shownHint(edit), edit->text());
  }
  QCOMPARE(form.ui.Edit13->text(), QStringLiteral("1.54332066028505"));

  window_test::ShowPage(form.ui.PageControl1, 0);
  window_test::Type(form.ui.Edit1, QStringLiteral("1e-100"));
  window_test::Type(form.ui.Edit2, QStringLiteral("0"));
  QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
  QCOMPARE(form.ui.Edit4->text(), QStringLiteral("2.54647913290859E307"));
  QCOMPARE(form.ui.Edit4->cursorPosition(), 0);
  QCOMPARE(HintController::shownHint(form.ui.Edit4), form.ui.Edit4->text());

  // A long text typed into a field, then cleared: the caret stands at the start.
  window_test::Type(form.ui.Edit3, QString(200, u'5'));
  QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
  for (QLineEdit* edit : {form.ui.Edit1, form.ui.Edit3, form.ui.Edit4, form.ui.Edit7}) {
    QCOMPARE(edit->text(), QString());
    QCOMPARE(edit->cursorPosition(), 0);
  }
}

void FieldsTest::disabledFieldsCopyTheirWholeText_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::newRow("Edit4 copies its whole result")
      << static_cast<int>(Field::Edit4) << "-3.36210314311209E-4932";
  QTest::newRow("Edit7 copies the digits it cannot show")
      << static_cast<int>(Field::Edit7) << "191.081107049716";
}

void FieldsTest::disabledFieldsCopyTheirWholeText() {
  QFETCH(int, field);
  QFETCH(QString, text);
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, 0);
  auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(field + 1));
  QVERIFY(!edit->isEnabled());

  // Empty, the field offers 复制 greyed.
  QMenu* menu = OpenContextMenu(edit);
  QVERIFY(menu);
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions()[0]->text(), QStringLiteral("复制"));
  QVERIFY(!menu->actions()[0]->isEnabled());
  menu->close();

  form.SetFieldText(static_cast<Field>(field), text.toStdString());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  menu = OpenContextMenu(edit);
  QVERIFY(menu);
  QVERIFY(menu->actions()[0]->isEnabled());
  menu->actions()[0]->trigger();
  menu->close();
  QCOMPARE(QGuiApplication::clipboard()->text(), text);
  QVERIFY(!edit->isEnabled());  // nothing about the field changed
}

// The enabled result fields keep the system's own edit menu: 全选, then 复制.
void FieldsTest::enabledResultFieldsCopyThroughTheEditMenu() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.ui.Button3, Qt::LeftButton);
  for (QLineEdit* edit : {form.ui.Edit13, form.ui.Edit14, form.ui.Edit15}) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QMenu* menu = OpenContextMenu(edit);
    QVERIFY(menu);
    QAction* selectAll = EditMenuEntry(menu, QKeySequence::SelectAll);
    QVERIFY(selectAll);
    selectAll->trigger();
    menu->close();
    menu = OpenContextMenu(edit);
    QVERIFY(menu);
    QAction* copy = EditMenuEntry(menu, QKeySequence::Copy);
    QVERIFY(copy && copy->isEnabled());
    copy->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), edit->text());
  }
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("105292.44128047"));
}

// As a screen reader finds them: the disabled result fields take no focus and no edit; every
// other field does.
void FieldsTest::disabledFieldsAreNeitherFocusableNorEditable() {
  TForm1 form;
  form.show();
  for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
    if (!edit->objectName().startsWith(QLatin1String("Edit"))) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    const QAccessible::State state = accessible->state();
    const bool enabled = edit->isEnabled();
    QVERIFY2(bool(state.focusable) == enabled, qPrintable(edit->objectName()));
    QVERIFY2(bool(state.editable) == enabled, qPrintable(edit->objectName()));
    QVERIFY2(bool(state.disabled) == !enabled, qPrintable(edit->objectName()));
  }
  QVERIFY(!form.ui.Edit4->isEnabled() && !form.ui.Edit7->isEnabled());
}

// 999,999 zeros and a 2, pasted into the safety factor: the factor is 2, not a cut-off 0.
void FieldsTest::aPastedMegabyteIsReadWhole() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  const QString pasted = QString(999'999, u'0') + u'2';
  QGuiApplication::clipboard()->setText(pasted);
  form.ui.Edit9->setFocus();
  QTest::keyClick(form.ui.Edit9, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form.ui.Edit9, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(form.ui.Edit9->text().size(), pasted.size());
  QCOMPARE(form.ui.Edit9->text(), pasted);

  ErrorBoxWatcher watcher;
  const ErrorBox box = watcher.Run([&] { QTest::mouseClick(form.ui.Button3, Qt::LeftButton); });
  QVERIFY(!box.shown);
  QCOMPARE(form.ui.Edit14->text(), QStringLiteral("1052924.4128047"));
  QCOMPARE(form.FieldText(Field::Edit9).size(), std::size_t(1'000'000));
}

// A megabyte that is not a number: the box quotes its beginning and its end and fits on the
// screen, and Ctrl+C on it copies the whole message. The time from the paste to the box is
// printed, not judged.
void FieldsTest::aMegabyteInTheBoxFitsTheScreen() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  const QString pasted = QString(999'999, u'7') + u'x';
  QGuiApplication::clipboard()->setText(pasted);
  form.ui.Edit8->setFocus();

  ErrorBoxWatcher watcher;
  const auto started = std::chrono::steady_clock::now();
  const ErrorBox box = watcher.Run([&] {
    QTest::keyClick(form.ui.Edit8, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.ui.Edit8, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(form.ui.Button3, Qt::LeftButton);
  });
  QVERIFY(box.shown);
  qInfo("from the paste of 1,000,000 characters to the box: %lld ms",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(box.shownAt - started).count()));
  const QString message = QLatin1Char('\'') + pasted + "' is not a valid floating point value.";
  QCOMPARE(box.text, message);
  QVERIFY(box.shownText.size() < 2000);
  QVERIFY(box.shownText.startsWith(QStringLiteral("'7777")));
  QVERIFY(box.shownText.endsWith(QStringLiteral("77x' is not a valid floating point value.")));
  QVERIFY(box.shownText.contains(u'…'));
  const QRect screen = form.screen()->availableGeometry();
  QVERIFY2(screen.contains(box.frame), qPrintable(QStringLiteral("box %1x%2 at %3,%4")
                                                      .arg(box.frame.width())
                                                      .arg(box.frame.height())
                                                      .arg(box.frame.x())
                                                      .arg(box.frame.y())));
}

// A field holding a long text is painted and clicked from the characters around its caret
// only, so that a megabyte repaints at once. After the same keys, clicks and input method events
// it must look, hold its caret and selection, and show an input method its caret, exactly as
// Qt's own field does with the same visible characters.
void FieldsTest::aLongTextLooksAsQtPaintsIt_data() {
  QTest::addColumn<QString>("field");
  // Keys, clicks at x in the field, and an input method's compose:text[:caret or none] and
  // commit:text, a grab after each.
  QTest::addColumn<QString>("steps");
  const struct {
    const char* steps;
    const char* why;
  } rows[] = {
      {"home", "the caret at the start"},
      {"end", "the caret at the end"},
      {"all", "everything selected"},
      {"end left*30", "the caret walks back past the box's left edge"},
      {"end left*3", "the caret walks back inside the box"},
      {"end click:12", "a click puts the caret where it points"},
      {"end drag:40:8", "a drag selects from where it started"},
      {"end backspace*3", "deleting at the end keeps the box filled"},
      {"end click:40 shift-click:10", "shift and a click extend from the caret"},
      {"end drag:40:20 shift-click:5", "shift and a click extend a selection from its far end"},
      {"home right*20 click:5", "after the text has scrolled, from the start"},
      {"end compose:zhou", "an input method's pre-edit shows at the caret"},
      {"home compose:zhou", "a pre-edit at the start"},
      {"end left*30 compose:轴zhou:1", "a pre-edit within the text, its caret inside it"},
      {"end left*3 compose:zhouzhouzhouzhouzhouzhouzhou:2", "a pre-edit wider than the box"},
      {"end compose:zhou:none", "an input method may hide the caret"},
      {"end backspace*1 compose:zhou commit:轴", "a committed pre-edit becomes text"},
      {"end compose:zhou click:-8", "a click on the pre-edit is the input method's"},
      {"end compose:zhou click:10", "a click beside the pre-edit ends it"},
  };
  for (const auto& row : rows) {
    QTest::addRow("Edit8, %s", row.why) << QStringLiteral("Edit8") << row.steps;
  }
  for (const char* steps : {"home", "end", "all"}) {
    QTest::addRow("Edit4, disabled, %s", steps) << QStringLiteral("Edit4") << steps;
  }
}

void FieldsTest::aLongTextLooksAsQtPaintsIt() {
  QFETCH(QString, field);
  QFETCH(QString, steps);
  // Qt paints the short text itself; the long one has a megabyte more where the box does not
  // show it, after the short text when the caret stays near the start, else before it. The
  // short text is as long as the part laid out of the long one, so that both lay their glyphs
  // out from the same first character, at the same fractions of a pixel. Marks stacked taller
  // than the line in the hidden part change nothing of what the box shows (QLineEdit's own
  // painting measures the whole text, and would move it).
  const QString shown = QStringLiteral("-1.54332066028505E-307 轴 ").repeated(40).left(1000);
  const QString hidden = QString(1'000'000, u'7') + QStringLiteral("Å̊̊̊̊̊") + QString(1'000, u'轴');
  const bool hiddenAfter = steps.startsWith(u"home");
  // A caret that does not blink, for the grabs to compare.
  const auto blinking = qScopeGuard([flashTime = QApplication::cursorFlashTime()] {
    QApplication::setCursorFlashTime(flashTime);
  });
  QApplication::setCursorFlashTime(0);
  struct Seen {
    bool active;
    QImage look;
    QRect caretRectangle;   // where an input method shows its candidates
    QVariant inputEnabled;  // asked with it
    qsizetype caret;
    qsizetype selectionStart;  // of the selection within the short text's characters
    qsizetype selectionEnd;
  };
  const auto run = [&](bool isLong) {
    TForm1 form;
    auto* edit = form.findChild<QLineEdit*>(field);
    // In the focus, so that the caret shows.
    form.ui.PageControl1->setCurrentWidget(edit->parentWidget());
    form.show();
    const bool active = QTest::qWaitForWindowActive(&form);
    edit->setFocus();
    const qsizetype before = isLong && !hiddenAfter ? hidden.size() : 0;
    edit->setText(!isLong ? shown : hiddenAfter ? shown + hidden : hidden + shown);
    edit->grab();
    // x from the field's left edge, or from its right edge where it is negative.
    const auto at = [&](const QString& x) {
      return QPoint(x.toInt() < 0 ? edit->width() + x.toInt() : x.toInt(), edit->height() / 2);
    };
    for (const QString& step : steps.split(u' ')) {
      const QStringList parts = step.split(QRegularExpression(QStringLiteral("[:*]")));
      const QString& what = parts[0];
      if (what == u"home") edit->setCursorPosition(0);
      if (what == u"end") edit->setCursorPosition(int(edit->text().size()));
      if (what == u"all") edit->selectAll();
      const QHash<QString, Qt::Key> keys = {
          {"left", Qt::Key_Left}, {"right", Qt::Key_Right}, {"backspace", Qt::Key_Backspace}};
      if (keys.contains(what)) {
        for (int i = 0; i < parts[1].toInt(); ++i) {
          QTest::keyClick(edit, keys[what]);
          edit->grab();
        }
      }
      if (what == u"compose" || what == u"commit") {
        // An input method composing a word, underlined, with its caret where given, hidden for
        // "none", else where the field puts it; or committing a word.
        const QString text = what == u"compose" ? parts[1] : QString();
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        QList<QInputMethodEvent::Attribute> attributes = {
            {QInputMethodEvent::TextFormat, 0, int(text.size()), underlined}};
        if (parts.size() > 2) {
          const bool caretHidden = parts[2] == u"none";
          attributes.append(
              {QInputMethodEvent::Cursor, caretHidden ? 0 : parts[2].toInt(), caretHidden ? 0 : 1});
        }
        QInputMethodEvent event(text, attributes);
        if (what == u"commit") event.setCommitString(parts[1]);
        QApplication::sendEvent(edit, &event);
      }
      if (what == u"click") QTest::mouseClick(edit, Qt::LeftButton, {}, at(parts[1]));
      if (what == u"shift-click") {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, at(parts[1]));
      }
      if (what == u"drag") {
        QTest::mousePress(edit, Qt::LeftButton, {}, at(parts[1]));
        QMouseEvent move(QEvent::MouseMove, at(parts[2]), edit->mapToGlobal(at(parts[2])),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, at(parts[2]));
      }
      edit->grab();
    }
    const qsizetype start = edit->hasSelectedText() ? edit->selectionStart() : before;
    QInputMethodQueryEvent query(Qt::ImCursorRectangle | Qt::ImEnabled);
    QApplication::sendEvent(edit, &query);
    return Seen{active,
                edit->grab().toImage(),
                query.value(Qt::ImCursorRectangle).toRect(),
                query.value(Qt::ImEnabled),
                edit->cursorPosition() - before,
                std::max(start, before) - before,
                start + edit->selectedText().size() - before};
  };
  const Seen ours = run(true);
  const Seen qts = run(false);
  QVERIFY(ours.active && qts.active);
  QCOMPARE(ours.caret, qts.caret);
  QCOMPARE(ours.selectionStart, qts.selectionStart);
  QCOMPARE(ours.selectionEnd, qts.selectionEnd);
  QCOMPARE(ours.look, qts.look);
  QCOMPARE(ours.caretRectangle, qts.caretRectangle);
  QCOMPARE(ours.inputEnabled, qts.inputEnabled);
}

void FieldsTest::altWithALetterOrADigitTypesNothing_data() {
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<QString>("text");
  QTest::newRow("Alt+A and Alt+1 type nothing") << QStringList{"Alt+A", "Alt+1"} << "650";
  QTest::newRow("Alt+Shift+A types nothing") << QStringList{"Alt+Shift+A"} << "650";
  QTest::newRow("a plain letter and digit still type") << QStringList{"A", "1"} << "650a1";
  QTest::newRow("Alt+Left is the field's own") << QStringList{"Alt+Left", "9"} << "6509";
}

void FieldsTest::altWithALetterOrADigitTypesNothing() {
  QFETCH(QStringList, keys);
  QFETCH(QString, text);
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  keys_test::Press(&form, "Tab");
  QCOMPARE(keys_test::Describe(&form), QStringLiteral("Edit8[650]"));
  keys_test::Press(&form, "End");
  for (const QString& key : keys) keys_test::Press(&form, key);
  QCOMPARE(form.ui.Edit8->text(), text);
}

// Qt's own edit menu speaks the user's language: 复制 for copy in a Chinese session (Debian's
// Qt translations), the English entry elsewhere.
void FieldsTest::editMenuInTheUsersLanguage() {
  TForm1 form;
  form.show();
  QMenu* menu = OpenContextMenu(form.ui.Edit8);
  QVERIFY(menu);
  QAction* copy = EditMenuEntry(menu, QKeySequence::Copy);
  QVERIFY(copy);
  const bool chinese = QLocale().language() == QLocale::Chinese;
  QVERIFY2(copy->text().startsWith(chinese ? QStringLiteral("复制") : QStringLiteral("&Copy")),
           qPrintable(copy->text()));
  menu->close();
}

void FieldsTest::elideForDisplay_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("shortened");
  QTest::newRow("a short text stays") << "'abc' is not a valid floating point value." << false;
  QTest::newRow("an empty text stays") << "" << false;
  QTest::newRow("a Chinese sentence wider than a line wraps between its characters, whole")
      << QStringLiteral("“圆截面内径d”大于“圆截面外径D”，或直径为负：这样的空心轴不存在。")
      << false;
  QTest::newRow("a long one keeps its ends") << QString(5000, u'1') + "x'." << true;
  QTest::newRow("characters beyond the basic plane are not split")
      << QString(3000, QChar(0xD840)).replace(QChar(0xD840), QStringLiteral("𠀀")) << true;
}

void FieldsTest::elideForDisplay() {
  QFETCH(QString, text);
  QFETCH(bool, shortened);
  const QFont font = QApplication::font();
  const QString shown = platform::ElideForDisplay(text, font, 300, 2);
  if (!shortened) {
    QCOMPARE(shown, text);
    return;
  }
  const qsizetype cut = shown.indexOf(u'…');
  QVERIFY(cut > 0);
  QVERIFY(text.startsWith(shown.left(cut)));
  QVERIFY(text.endsWith(shown.mid(cut + 1)));
  QVERIFY(QFontMetrics(font).horizontalAdvance(shown) <= 600 + QFontMetrics(font).maxWidth());
  QVERIFY(!shown.at(cut - 1).isHighSurrogate());
  QVERIFY(!shown.at(cut + 1).isLowSurrogate());
}

YINGLI_WINDOW_TEST_MAIN(FieldsTest)
#include "fields_test.moc"
