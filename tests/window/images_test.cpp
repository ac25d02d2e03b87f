// The images compiled into the program, the window's icon, the application icon and the close
// button's glyph: the very pictures of their XPM files.

#include <QIcon>

#include "window_test_support.h"
#include "yingli/form1.h"
#include "yingli/yingli_application.h"

namespace {

// The picture of an XPM file of the source tree, read by Qt's image reader.
QImage SourceImage(const char* path) {
  const QImage image(QString::fromUtf8(YINGLI_SOURCE_DIR) + QLatin1Char('/') +
                     QString::fromLatin1(path));
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage IconImage(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(32, 32), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void closeGlyph();
  void icons();
};

// The strip's two 18 x 18 images, enabled and disabled, with the olive of its bottom-left pixel
// cleared and every other pixel as the file has it.
void ImagesTest::closeGlyph() {
  TForm1 form;
  const QIcon glyph = form.ui.BitBtn1->icon();
  QCOMPARE(form.ui.BitBtn1->iconSize(), QSize(18, 18));
  const QImage strip = SourceImage("src/platform/glyphs/bbclose.xpm");
  QCOMPARE(strip.size(), QSize(36, 18));
  const QRgb clear = strip.pixel(0, 17);
  for (const auto& [mode, left] : {std::pair{QIcon::Normal, 0}, std::pair{QIcon::Disabled, 18}}) {
    const QImage image =
        glyph.pixmap(QSize(18, 18), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(18, 18));
    for (int y = 0; y < 18; ++y) {
      for (int x = 0; x < 18; ++x) {
        const QRgb file = strip.pixel(left + x, y);
        QCOMPARE(image.pixel(x, y), file == clear ? qRgba(0, 0, 0, 0) : file);
      }
    }
  }
  QCOMPARE(qAlpha(glyph.pixmap(QSize(18, 18)).toImage().pixel(0, 17)), 0);
}

void ImagesTest::icons() {
  TForm1 form;
  const QImage window = SourceImage("src/yingli/icons/form1.xpm");
  const QImage application = SourceImage("src/yingli/icons/mainicon.xpm");
  for (const QImage& image : {window, application}) {
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  }
  QCOMPARE(IconImage(form.windowIcon()), window);
  QCOMPARE(IconImage(WindowIcon()), window);
  QCOMPARE(IconImage(ApplicationIcon()), application);
  QVERIFY(window != application);
}

YINGLI_WINDOW_TEST_MAIN(ImagesTest)
#include "images_test.moc"
