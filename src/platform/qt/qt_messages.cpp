#include "platform/qt/qt_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "platform/qt/fatal_ends.h"

namespace vcl::qt {

namespace {

QtMessageHandler qtsOwnHandler = nullptr;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qtsOwnHandler != nullptr) {
    qtsOwnHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// A bounded few: a start that says more says nothing new.
struct HeldLine {
  QtMsgType type;
  QString text;
};
constexpr size_t kMostHeldLines = 16;
HeldLine heldLines[kMostHeldLines];
size_t heldCount = 0;
bool holding = false;

bool SaidInOurWords(const QString& message) {
  // On the way out with its server gone; the program's own line says it once.
  if (message.startsWith(QLatin1String("The X11 connection broke"))) return true;
  // Without a runtime folder given, none is made (see StartNothingOnOurBehalf): not worth a word.
  return message.startsWith(QLatin1String("QStandardPaths: ")) &&
         message.contains(QLatin1String("untime"));
}

void OurMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) EndOnQtsFatalError(message);
  if (SaidInOurWords(message)) return;
  if (holding) {
    if (heldCount < kMostHeldLines) heldLines[heldCount++] = {type, message};
    return;
  }
  PassOn(type, context, message);
}

}  // namespace

void HoldQtMessages() {
  holding = true;
  qtsOwnHandler = qInstallMessageHandler(OurMessageHandler);
}

void TellHeldQtMessages() {
  holding = false;
  for (size_t i = 0; i < heldCount; ++i) PassOn(heldLines[i].type, {}, heldLines[i].text);
  heldCount = 0;
}

}  // namespace vcl::qt
