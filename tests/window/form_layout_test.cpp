// The window as the form defines it: every control's class, page, place, size, text, enabled
// state, font and colour; the tab order; the window itself; and the faces the project's font
// aliases resolve to, which keep "0" 13 pixels high so that nothing scales. Run under
// LANG=C.UTF-8 and LANG=zh_CN.UTF-8: the layout must not depend on the session's language.

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>

#include "platform/form/scaling.h"
#include "window_test_support.h"
#include "yingli/form1.h"

namespace {

// Default-constructed, so isValid() is false; controls() tests that and then expects the
// application palette's colour for the role in place of a fixed one.
const QColor kDefault;  // the palette's own colour
// These are valid colours, so a row that gives one is compared with exactly that value. BitBtn1
// asks for clBlack and must be black even where the palette's button text is some other colour.
const QColor clBlue(0, 0, 255), clNavy(0, 0, 128), clPurple(128, 0, 128), clFuchsia(255, 0, 255),
    clBlack(0, 0, 0), clMoneyGreen(192, 220, 192);

// The faces the form names, and the faces the project's aliases give them.
QString ResolvedFace(const QString& face) {
  // A face that is not listed falls through to a null string, and controls() would then compare
  // with whatever an empty family resolves to. A new face in the table therefore needs its line
  // here.
  if (face == QStringLiteral("MS Sans Serif")) return QStringLiteral("WenQuanYi Micro Hei");
  if (face == QStringLiteral("宋体")) return QStringLiteral("AR PL UMing CN");
  if (face == QStringLiteral("楷体_GB2312")) return QStringLiteral("AR PL UKai CN");
  // Shares its target with 楷体_GB2312, so the resolved family cannot tell the two apart; controls()
  // also compares font.family(), the requested name, which can.
  if (face == QStringLiteral("隶书")) return QStringLiteral("AR PL UKai CN");
  return QString();
}

// fontconfig may report a face by a localised name; compare what each resolves to.
QString FamilyOf(const QFont& font) {
  // QFont::family() gives back the name that was asked for; QFontInfo gives the family that was
  // matched, which is what an alias changes.
  return QFontInfo(font).family();
}
// The font is built at the default size, which does not matter because only the family is read.
QString FamilyOf(const QString& face) {
  return FamilyOf(QFont(face));
}

// The casts are tried in turn, and a widget of another kind, such as a page, gives a null string.
// chineseNeverFallsOutOfTheFace() relies on that: it passes in every child widget, and a null
// string has no characters to check.
QString TextOf(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  return QString();
}

}  // namespace

// Each slot builds its own TForm1, so no slot depends on another having run. QtTest pairs
// controls_data() with controls() by name and runs controls() once for each row.
class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controls_data();
  void controls();
  void tabOrder();
  void window();
  void pages();
  void fontsKeepTheDesignHeight();
  void chineseNeverFallsOutOfTheFace();
  void maximisingKeepsTheSize();
};

// One row per control, tagged with the control's object name, which controls() uses to find it.
// The columns are declared in the order in which the row lambda streams its values; a column
// added, moved or retyped must change in both places and in QFETCH.
void FormLayoutTest::controls_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("page");
  // Relative to the page, not the window. For an auto-sized control only the top left corner is
  // compared; the width and height given in its row are not used.
  QTest::addColumn<QRect>("place");
  QTest::addColumn<bool>("autoSize");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<QString>("face");  // empty: the window font, "MS Sans Serif" 11 px
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<QColor>("fontColor");
  QTest::addColumn<bool>("transparent");

  const QString label = "QLabel", edit = "QLineEdit", button = "QPushButton";
  // Object names of the pages, compared with the name of the control's parent.
  const QString torsion = "TabSheet1", axial = "TabSheet2";
  const QString sans = "MS Sans Serif", song = "宋体", kai = "楷体_GB2312", li = "隶书";
  // Names for bare booleans, so that the rows can be read. kTransparent and kOpaque count only for
  // labels: controls() does not compare that column for fields and buttons.
  const bool kAuto = true, kFixed = false, kOn = true, kOff = false;
  const bool kTransparent = true, kOpaque = false;
  const auto row = [](const char* name, const QString& className, const QString& page, QRect place,
                      bool autoSize, const char* text, bool enabled, const QString& face,
                      int pixelSize, bool bold, const QColor& fontColor, bool transparent) {
    QTest::newRow(name) << className << page << place << autoSize << QString::fromUtf8(text)
                        << enabled << face << pixelSize << bold << fontColor << transparent;
  };

  // The torsion page, in the form's order.
  row("Label15", label, torsion, {136, 184, 10, 19}, kAuto, "", kOn, kai, 19, false, clPurple,
      kTransparent);
  row("Label16", label, torsion, {24, 48, 113, 20}, kFixed, "圆截面外径D", kOn, sans, 16, false,
      clBlue, kTransparent);
  row("Label17", label, torsion, {24, 80, 113, 20}, kFixed, "圆截面内径d", kOn, sans, 16, false,
      clBlue, kTransparent);
  row("Label18", label, torsion, {248, 48, 121, 20}, kFixed, "材料屈服强度", kOn, sans, 16, false,
      clBlue, kTransparent);
  row("Label19", label, torsion, {248, 80, 81, 20}, kFixed, "安全系数", kOn, sans, 16, false,
      clBlue, kTransparent);
  row("Label20", label, torsion, {24, 112, 81, 20}, kFixed, "所受扭矩", kOn, sans, 16, false,
      clBlue, kTransparent);
  row("Label22", label, torsion, {24, 152, 137, 20}, kFixed, "最大扭转切应力", kOn, sans, 16, false,
      clBlue, kTransparent);
  row("Label23", label, torsion, {224, 56, 16, 13}, kAuto, "mm", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label24", label, torsion, {224, 88, 16, 13}, kAuto, "mm", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label25", label, torsion, {224, 120, 19, 13}, kAuto, "N·m", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label26", label, torsion, {440, 56, 22, 13}, kAuto, "MPa", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label27", label, torsion, {440, 120, 22, 13}, kAuto, "MPa", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label28", label, torsion, {272, 160, 22, 13}, kAuto, "MPa", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label21", label, torsion, {248, 112, 145, 20}, kFixed, "许用扭转切应力", kOn, sans, 16,
      false, clBlue, kTransparent);
  // The only bold row, and the only one in 隶书.
  row("Label1", label, torsion, {120, 16, 276, 21}, kAuto, "计算空心轴最大扭转切应力", kOn, li, 21,
      true, clFuchsia, kTransparent);
  row("Edit1", edit, torsion, {144, 48, 81, 21}, kFixed, "82", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit2", edit, torsion, {144, 80, 81, 21}, kFixed, "35", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit3", edit, torsion, {144, 112, 81, 21}, kFixed, "5000", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Button1", button, torsion, {48, 216, 75, 25}, kFixed, "开始计算", kOn, song, 16, false,
      clNavy, kOpaque);
  // Edit4 and Edit7, the torsion results, are the two disabled fields. The axial results Edit13,
  // Edit14 and Edit15 stay enabled, so a user can type into them.
  row("Edit4", edit, torsion, {168, 152, 105, 21}, kFixed, "", kOff, "", 11, false, kDefault,
      kOpaque);
  // The two blanks between the characters are part of the caption and are compared as they stand.
  row("Button2", button, torsion, {184, 216, 75, 25}, kFixed, "清  空", kOn, song, 16, false,
      kDefault, kOpaque);
  row("Edit5", edit, torsion, {392, 48, 49, 21}, kFixed, "650", kOn, "", 11, false, kDefault,
      kOpaque);
  row("BitBtn1", button, torsion, {328, 216, 73, 25}, kFixed, "退出", kOn, song, 16, false, clBlack,
      kOpaque);
  row("Edit6", edit, torsion, {392, 80, 49, 21}, kFixed, "2", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit7", edit, torsion, {392, 112, 49, 21}, kFixed, "", kOff, "", 11, false, kDefault,
      kOpaque);

  // The axial page, in the form's order.
  row("Label2", label, axial, {32, 24, 129, 20}, kFixed, "材料屈服强度", kOn, sans, 16, false,
      kDefault, kOpaque);
  row("Label3", label, axial, {288, 24, 81, 20}, kFixed, "安全系数", kOn, sans, 16, false, kDefault,
      kOpaque);
  row("Label4", label, axial, {32, 64, 81, 20}, kFixed, "轴的外径", kOn, sans, 16, false, kDefault,
      kOpaque);
  row("Label5", label, axial, {288, 64, 81, 20}, kFixed, "轴的内径", kOn, sans, 16, false, kDefault,
      kOpaque);
  row("Label6", label, axial, {32, 120, 129, 20}, kFixed, "所受拉压力", kOn, sans, 16, false,
      kDefault, kOpaque);
  row("Label7", label, axial, {32, 168, 113, 20}, kFixed, "许用拉压力", kOn, sans, 16, false,
      kDefault, kOpaque);
  row("Label8", label, axial, {288, 112, 97, 20}, kFixed, "当前应力", kOn, sans, 16, false,
      kDefault, kOpaque);
  row("Label9", label, axial, {216, 32, 22, 13}, kAuto, "MPa", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label10", label, axial, {216, 80, 16, 13}, kAuto, "mm", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label11", label, axial, {432, 120, 22, 13}, kAuto, "MPa", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label12", label, axial, {432, 72, 16, 13}, kAuto, "mm", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label13", label, axial, {216, 128, 8, 13}, kAuto, "N", kOn, "", 11, false, kDefault,
      kTransparent);
  row("Label14", label, axial, {216, 176, 8, 13}, kAuto, "N", kOn, "", 11, false, kDefault,
      kTransparent);
  // Label29 and Label30 are auto-sized like the other unit labels but opaque, so they must fill
  // their own background.
  row("Label29", label, axial, {232, 176, 6, 13}, kAuto, "≈", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Label30", label, axial, {304, 176, 15, 13}, kAuto, "kgf", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit8", edit, axial, {160, 24, 50, 21}, kFixed, "650", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit9", edit, axial, {376, 24, 50, 21}, kFixed, "2", kOn, "", 11, false, kDefault, kOpaque);
  row("Edit10", edit, axial, {160, 72, 50, 21}, kFixed, "95", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit11", edit, axial, {376, 68, 50, 21}, kFixed, "70", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit12", edit, axial, {160, 120, 50, 21}, kFixed, "5000", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit14", edit, axial, {160, 168, 50, 21}, kFixed, "", kOn, "", 11, false, kDefault, kOpaque);
  row("Button3", button, axial, {360, 216, 75, 25}, kFixed, "计算", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Button4", button, axial, {360, 240, 75, 25}, kFixed, "退出", kOn, "", 11, false, kDefault,
      kOpaque);
  row("Edit15", edit, axial, {248, 168, 50, 21}, kFixed, "", kOn, "", 11, false, kDefault, kOpaque);
  row("Edit13", edit, axial, {376, 112, 50, 21}, kFixed, "", kOn, "", 11, false, kDefault, kOpaque);
}

void FormLayoutTest::controls() {
  QFETCH(QString, className);
  QFETCH(QString, page);
  QFETCH(QRect, place);
  QFETCH(bool, autoSize);
  QFETCH(QString, text);
  QFETCH(bool, enabled);
  QFETCH(QString, face);
  QFETCH(int, pixelSize);
  QFETCH(bool, bold);
  QFETCH(QColor, fontColor);
  QFETCH(bool, transparent);

  TForm1 form;
  // The search goes through all descendants, so it finds the control on either page; the parent's
  // name is checked separately below.
  auto* control = form.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control);
  // A label on the page hidden at start sizes itself when that page first shows.
  form.show();
  // TabSheet2 is current at the start, so this matters for the rows of TabSheet1: without it their
  // auto-sized labels would be measured before they had been laid out.
  form.ui.PageControl1->setCurrentWidget(control->parentWidget());
  // Compares the exact class name from the meta-object, so a subclass with its own Q_OBJECT would
  // not pass as its base class.
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
  QCOMPARE(control->parentWidget()->objectName(), page);
  QCOMPARE(TextOf(control), text);
  QCOMPARE(control->isEnabled(), enabled);

  const QFont font = control->font();
  const QString formFace = face.isEmpty() ? QStringLiteral("MS Sans Serif") : face;
  QCOMPARE(font.family(), formFace);
  // pixelSize() is -1 for a font set in points, so this also requires that the size was given in
  // pixels.
  QCOMPARE(font.pixelSize(), pixelSize);
  QCOMPARE(font.bold(), bold);
  // Both sides go through the same font matching, so a localised family name appears on both or on
  // neither.
  QCOMPARE(FamilyOf(font), FamilyOf(ResolvedFace(formFace)));

  QCOMPARE(control->pos(), place.topLeft());
  if (autoSize) {
    // Sized to its text in its own font; an empty text measures as one blank.
    const QFontMetrics metrics(font);
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    // For Label15, whose text is empty, this expects the advance of one blank by the font's
    // height, not the 10 by 19 of its row.
    QCOMPARE(control->size(), QSize(metrics.horizontalAdvance(measured), metrics.height()));
  } else {
    QCOMPARE(control->size(), place.size());
  }

  if (qobject_cast<QLineEdit*>(control)) return;  // fields draw in the system's colours
  const bool isLabel = qobject_cast<QLabel*>(control);
  // Labels draw their text with WindowText and buttons with ButtonText, so the font colour has to
  // be looked up under a different role for each.
  const QPalette::ColorRole role = isLabel ? QPalette::WindowText : QPalette::ButtonText;
  const QColor expected = fontColor.isValid() ? fontColor : QApplication::palette().color(role);
  // The Active group is named so that the result does not depend on whether the test window has
  // the focus.
  QCOMPARE(control->palette().color(QPalette::Active, role), expected);
  if (isLabel) QCOMPARE(control->autoFillBackground(), !transparent);
}

// Follows the focus chain once round from the page control. Labels, pages and the tab widget's
// inner widgets are in the chain too, so only the expected names are collected; a control out of
// place or missing changes the list.
void FormLayoutTest::tabOrder() {
  TForm1 form;
  // Edit4 and Edit7 belong here although they are disabled: the chain holds them, and
  // nextInFocusChain() does not skip them.
  const QStringList expected = {"PageControl1", "Edit1",  "Edit2",   "Edit3",  "Button1", "Edit4",
                                "Button2",      "Edit5",  "BitBtn1", "Edit6",  "Edit7",   "Edit8",
                                "Edit9",        "Edit10", "Edit11",  "Edit12", "Edit14",  "Button3",
                                "Button4",      "Edit15", "Edit13"};
  QStringList chain;
  QWidget* widget = form.ui.PageControl1;
  // The test comes last because the walk starts on the widget that ends it; tested first, the loop
  // would not run at all.
  do {
    if (expected.contains(widget->objectName())) chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != form.ui.PageControl1);
  QCOMPARE(chain, expected);
}

void FormLayoutTest::window() {
  TForm1 form;
  QCOMPARE(form.objectName(), QStringLiteral("Form1"));
  QCOMPARE(form.windowTitle(), QStringLiteral("轴的应力校核"));
  QCOMPARE(form.size(), QSize(489, 345));
  // Equal limits fix the size; maximisingKeepsTheSize() checks that this holds when the window is
  // maximised.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  // Read before the form is shown, so this is the position the form set, before a window manager
  // can move it.
  QCOMPARE(form.pos(), QPoint(272, 335));
  QCOMPARE(form.ui.PageControl1->geometry(), QRect(0, 0, 489, 345));
  QVERIFY(!form.windowIcon().isNull());
  // cl3DLight fills the window, both pages and the tab row; the fields keep clWindow.
  const QPalette system = QApplication::palette();
  // The cast gives the braced list a single element type, which the range-for needs to deduce it.
  for (QWidget* filled : {static_cast<QWidget*>(&form), form.ui.TabSheet1, form.ui.TabSheet2}) {
    QCOMPARE(filled->palette().color(QPalette::Window), system.color(QPalette::Midlight));
  }
  // A child widget does not paint its Window colour unless it is told to fill its background, so
  // the colour alone would not prove that the pages show it.
  QVERIFY(form.ui.TabSheet1->autoFillBackground() && form.ui.TabSheet2->autoFillBackground());
  QCOMPARE(form.ui.Edit1->palette().color(QPalette::Base), system.color(QPalette::Base));
  // The verdict label's own colour, never painted: it is transparent.
  QCOMPARE(form.ui.Label15->palette().color(QPalette::Window), clMoneyGreen);
  // A missing dynamic property would convert to an empty string and fail the comparison.
  QCOMPARE(form.property("hint").toString(),
           QStringLiteral("这是一个校核空心轴的扭转剪切应力的程序"));
}

void FormLayoutTest::pages() {
  TForm1 form;
  QCOMPARE(form.ui.PageControl1->count(), 2);
  QCOMPARE(form.ui.PageControl1->widget(0), form.ui.TabSheet1);
  QCOMPARE(form.ui.PageControl1->tabText(0), QStringLiteral("轴的扭转应力"));
  QCOMPARE(form.ui.PageControl1->tabText(1), QStringLiteral("轴的拉压应力"));
  // The second tab is the one open at the start, which is why other tests select the torsion page
  // before they use it.
  QCOMPARE(form.ui.PageControl1->currentWidget(), form.ui.TabSheet2);
}

void FormLayoutTest::fontsKeepTheDesignHeight() {
  TForm1 form;
  QCOMPARE(form.font().pixelSize(), 11);
  QCOMPARE(FamilyOf(form.font()), FamilyOf(QStringLiteral("WenQuanYi Micro Hei")));
  // The pixel size above is only what was requested; this height depends on the face that was
  // matched, so a substitute with other metrics fails here even at 11 pixels.
  QCOMPARE(platform::MeasureTextHeight(form.font()), platform::kDesignTextHeight);
}

void FormLayoutTest::chineseNeverFallsOutOfTheFace() {
  TForm1 form;
  QList<QPair<QWidget*, QString>> texts = {
      {&form, form.windowTitle()},
      {form.ui.PageControl1, form.ui.PageControl1->tabText(0)},
      {form.ui.PageControl1, form.ui.PageControl1->tabText(1)}};
  // Takes the texts as they are at the start, including those on the hidden page.
  for (QWidget* control : form.findChildren<QWidget*>()) texts.append({control, TextOf(control)});
  // This verdict appears only after a failed check, so it is added by hand. It also covers the
  // safe verdict 设计参数安全, whose characters it all contains.
  texts.append({form.ui.Label15, QStringLiteral("设计参数不安全")});
  for (const auto& [control, text] : texts) {
    // A raw font is one physical face without fallback, so a missing glyph is reported here, where
    // ordinary drawing would quietly borrow it from another font.
    const QRawFont face = QRawFont::fromFont(control->font(), QFontDatabase::SimplifiedChinese);
    // Steps by UTF-16 unit, which is one whole character for the texts used here; a character
    // beyond the basic plane would arrive as two halves.
    for (const QChar c : text) {
      QVERIFY2(face.supportsCharacter(c),
               qPrintable(control->objectName() + ": " + c + " missing from " + face.familyName()));
    }
  }
}

// Checks the size in both states: maximised, and again after the return to normal, in case
// maximising had altered the size to go back to.
void FormLayoutTest::maximisingKeepsTheSize() {
  TForm1 form;
  form.show();
  form.showMaximized();
  QCOMPARE(form.size(), QSize(489, 345));
  form.showNormal();
  QCOMPARE(form.size(), QSize(489, 345));
}

YINGLI_WINDOW_TEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
