// The floor for the Linux program's start-up and memory: a plain Qt window with the same
// controls, font and density settings, whose 1000 ms timer writes six numbers.

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <array>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
  }
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setFixedSize(562, 122);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  window.setFont(font);
  QFont bold = font;
  bold.setPixelSize(16);
  bold.setBold(true);
  for (int i = 0; i < 2; ++i) {
    auto* heading = new QLabel(i == 0 ? QStringLiteral("Komplette Arbeitsfläche (Desktop)")
                                      : QStringLiteral("Monitorbereich (Workarea)"),
                               &window);
    heading->setFont(bold);
    heading->move(i == 0 ? 8 : 320, 8);
  }
  std::array<QLineEdit*, 6> edits{};
  for (int i = 0; i < 6; ++i) {
    const int left = i < 3 ? 144 : 440, top = 32 + 27 * (i % 3);
    auto* label = new QLabel(QStringLiteral("Screen.Value"), &window);
    label->setGeometry(left - 103, top, 100, 15);
    edits[size_t(i)] = new QLineEdit(&window);
    edits[size_t(i)]->setGeometry(left, top, 100, 21);
    label->setBuddy(edits[size_t(i)]);
  }
  QTimer timer;
  int n = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++n;
    for (QLineEdit* e : edits) e->setText(QString::number(n));
  });
  timer.start(1000);
  window.move(359, 451);
  window.show();
  window
      .activateWindow();  // as the program does: the first field takes the focus, its caret blinks
  return QApplication::exec();
}
