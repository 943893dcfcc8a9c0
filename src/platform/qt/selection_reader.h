#pragma once
// The text another client holds in the clipboard or the primary selection, read without waiting
// for it. Qt's own clipboard asks the owner and waits for its answer, up to five seconds a
// request and three requests a paste, with the event loop standing still: any client that owns
// a selection and never answers would freeze the window and stop the tick. Here the request goes
// out and the answer is taken when it comes, as an event among the others; an owner that has not
// answered within kPasteWaitMs is given up, and what it sends later goes to a window that is
// gone. The text is cut to what a field holds before it is decoded.

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>

namespace vcl::qt {

enum class Selection { kClipboard, kPrimary };

class SelectionReader final : private QAbstractNativeEventFilter {
 public:
  static constexpr int kPasteWaitMs = 1000;
  using Then = std::function<void(const QString&)>;

  static SelectionReader& Instance();

  // Asks for the selection's text; `then` gets it once it has come, and is not called if it does
  // not come. A new read gives up the one before it.
  void Read(Selection which, Then then);
  // Whether any client holds the selection (the server knows; its owner is not asked).
  bool HasOwner(Selection which);

 private:
  SelectionReader();
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;
  bool Prepared();
  xcb_atom_t AtomOf(Selection which) const;
  void Ask(xcb_atom_t target);
  void TakeProperty();
  void Finish(bool delivered);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0, requestor_ = 0;
  xcb_atom_t clipboard_ = 0, utf8_ = 0, incr_ = 0, property_ = 0;
  xcb_atom_t selection_ = 0, target_ = 0;
  bool incremental_ = false;
  QByteArray bytes_;
  Then then_;
  QTimer patience_;
};

}  // namespace vcl::qt
