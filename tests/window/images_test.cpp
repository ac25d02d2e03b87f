// The images compiled into the program: the window's icon, the application icon and the close
// button's glyph.

#include <QDir>
#include <QIcon>
#include <QTemporaryFile>

#include "platform/form/images.h"
#include "window_test_support.h"
#include "yingli/form1.h"

class ImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void closeGlyph();
  void icons();
  void xpmArrays_data();
  void xpmArrays();
};

void ImagesTest::closeGlyph() {
  TForm1 form;
  const QIcon glyph = form.ui.BitBtn1->icon();
  QCOMPARE(form.ui.BitBtn1->iconSize(), QSize(18, 18));
  const QImage enabled = glyph.pixmap(QSize(18, 18), QIcon::Normal).toImage();
  const QImage disabled = glyph.pixmap(QSize(18, 18), QIcon::Disabled).toImage();
  QCOMPARE(enabled.size(), QSize(18, 18));
  QCOMPARE(qAlpha(enabled.pixel(0, 17)), 0);  // the olive of the bottom-left pixel is clear
  QVERIFY(qAlpha(enabled.pixel(10, 10)) == 255);
  QVERIFY(enabled != disabled);
}

void ImagesTest::icons() {
  TForm1 form;  // registers the form's resources
  for (const char* icon : {":/icons/form1.xpm", ":/MAINICON"}) {
    const QImage image(QString::fromLatin1(icon));
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  }
  // Reading the array directly gives the same pictures as reading the file by its name.
  for (const char* icon : {":/icons/form1.xpm", ":/MAINICON", ":/BBCLOSE"}) {
    const QImage expected(QString::fromLatin1(icon));
    QVERIFY(!expected.isNull());
    QCOMPARE(platform::ReadXpm(QString::fromLatin1(icon)), expected);
  }
  QVERIFY(platform::ReadXpm(QStringLiteral(":/no-such-image.xpm")).isNull());
}

void ImagesTest::xpmArrays_data() {
  QTest::addColumn<QByteArray>("rows");
  // Arrays of every shape, the malformed ones too.
  QTest::newRow("one character a pixel, #RRGGBB and None")
      << QByteArray(R"("3 2 2 1", "a c #FF8000", ". c None", "a.a", ".a.")");
  QTest::newRow("lower-case hex and none")
      << QByteArray(R"("2 1 2 1", "a c #ff8000", "b c none", "ab")");
  QTest::newRow("two characters a pixel")
      << QByteArray(R"("2 1 2 2", "aa c #FF0000", "bb c #0000FF", "aabb")");
  QTest::newRow("a colour by name") << QByteArray(R"("2 1 2 1", "a c red", "b c None", "ab")");
  QTest::newRow("a short hex colour") << QByteArray(R"("2 1 2 1", "a c #F00", "b c None", "ab")");
  QTest::newRow("a symbolic colour as well")
      << QByteArray(R"("2 1 2 1", "a s bg c #FF0000", "b c None", "ab")");
  QTest::newRow("a pixel of no listed colour")
      << QByteArray(R"("2 1 2 1", "a c #FF0000", "b c None", "az")");
  QTest::newRow("a row shorter than the width") << QByteArray(R"("3 1 1 1", "a c #FF0000", "a")");
  QTest::newRow("fewer rows than the header promises")
      << QByteArray(R"("2 3 1 1", "a c #FF0000", "aa")");
  QTest::newRow("a width no row has") << QByteArray(R"("2000000000 1 1 1", "a c #FF0000", "a")");
}

// Whatever the array, reading it directly gives the picture that reading the file by name gives.
void ImagesTest::xpmArrays() {
  QFETCH(QByteArray, rows);
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/yingli-XXXXXX.xpm"));
  QVERIFY(file.open());
  file.write("/* XPM */\nstatic const char* image[] = {\n" + rows + "};\n");
  file.close();
  QCOMPARE(platform::ReadXpm(file.fileName()), QImage(file.fileName(), "XPM"));
}

YINGLI_WINDOW_TEST_MAIN(ImagesTest)
#include "images_test.moc"
