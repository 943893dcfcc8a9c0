// A form as a fixed-size top-level window. Qt places windows from the X root's top-left; the
// class library counts from the primary monitor's, so every position is translated here.

#include "platform/qt/form_peer.h"

#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/qt/app_icon.h"
#include "platform/qt/control_peer.h"
#include "platform/qt/fonts.h"
#include "platform/qt/to_qstring.h"
#include "platform/qt/window_fence.h"
#include "platform/x11/compositor_window.h"
#include "platform/x11/frame_requests.h"
#include "platform/x11/server.h"
#include "vcl/exception_barrier.h"

namespace vcl::qt {

namespace {

using x11::DesktopLayout;
using x11::Server;
using x11::TheServer;

// A window manager's drag moves the window many times a second; the snap waits for a pause.
constexpr int kSettleMs = 50;
// A snap that did not land (a Wayland compositor ignores moves of a window it is dragging, and
// tells XWayland's clients nothing of the drag) is looked at again this often (x11::FrameRequests
// bounds how often it is asked): once the user lets go, it lands.
constexpr int kLookAgainMs = 250;

// From the edges, in 64 bits: a frame that another program wrote may reach past the 32-bit
// range, where QRect's own width() and height() overflow.
Rect ToRect(const QRect& r) {
  return {r.left(), r.top(), Saturated(int64_t(r.right()) + 1), Saturated(int64_t(r.bottom()) + 1)};
}

class QtFormPeer final : public QWidget, public FormPeer {
 public:
  // On X11 every top-level window has a taskbar entry of its own: the style asks for nothing more.
  QtFormPeer(FormEvents& events, const FormStyle& /*style*/)
      : QWidget(nullptr, kDialogFlags),
        events_(events),
        fence_({[this] {
                  return Size{width(), height()};
                },
                [this] { PutSizeBack(); },
                [this] {
                  QMetaObject::invokeMethod(
                      this, [this] { close(); }, Qt::QueuedConnection);
                }}) {
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);  // see dragEnterEvent
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { Guarded([this] { MoveSettled(); }); });
    lookAgain_.setSingleShot(true);
    lookAgain_.setInterval(kLookAgainMs);
    QObject::connect(&lookAgain_, &QTimer::timeout,
                     [this] { Guarded([this] { LookAgainDue(); }); });
  }
  ~QtFormPeer() override { notify_ = false; }

  void SetCaption(std::wstring_view caption) override { setWindowTitle(ToQString(caption)); }
  void SetClientSize(Size client) override { setFixedSize(client.width, client.height); }
  Rect WindowRect() const override {
    const DesktopLayout layout = TheServer().Read(Server::Scope::kMonitors);
    return layout.Rebased(FrameRect(layout, Stands().frame));
  }
  void MoveTo(Point p) override {
    const Standing standing = Stands();
    const DesktopLayout layout = ReadAround(standing.frame);
    MoveFrame(layout, Adjusted(layout, p, FrameRect(layout, standing.frame)), standing);
  }
  int Dpi() const override {
    const QScreen* s = screen();
    return s != nullptr ? BelievableDpi(qRound(s->logicalDotsPerInchY())) : kDesignDpi;
  }
  int32_t TextHeight(const ScaledFont& font) const override {
    return DesignLineHeight(FontFor(font));
  }
  void Show() override {
    show();
    raise();
    activateWindow();
  }
  void Close() override { close(); }
  std::unique_ptr<ControlPeer> CreateControl(ControlKind kind) override {
    return CreateControlPeer(*this, kind);
  }

 protected:
  // Neither the form nor its fields take drops, as on Windows: the form is a drag's target only
  // so that Qt has one, refuses the drop without a word, and never asks for the drop's data.
  void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
  void moveEvent(QMoveEvent*) override {
    if (isVisible()) settle_.start();
  }
  // Qt restores the focused child itself when the window is activated again (the Win32 peer
  // keeps it by hand); the form only places the focus when no child has it yet.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
      Guarded([this] { events_.Activated(); });
    }
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (notify_) Guarded([this] { events_.Destroyed(); });
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    fence_.Guard(windowHandle() != nullptr ? xcb_window_t(windowHandle()->winId()) : 0);
    // A compositor that places the window itself (sway) moves it while it is not yet shown to
    // Qt, which then tells of no move: where it came to rest is looked at once it has.
    if (x11::CompositorNamed()) settle_.start();
    if (!watchingDpi_ && windowHandle() != nullptr) {
      watchingDpi_ = true;
      lastDpi_ = Dpi();
      QObject::connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* now) {
        WatchDpiOf(now);
        DpiMayHaveChanged();
      });
      WatchDpiOf(screen());
    }
  }

 private:
  static constexpr Qt::WindowFlags kDialogFlags = Qt::Window | Qt::CustomizeWindowHint |
                                                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                  Qt::WindowCloseButtonHint;

  void PutSizeBack() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    const uint32_t size[] = {uint32_t(width()), uint32_t(height())};
    xcb_configure_window(x11->connection(), fence_.Window(),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(x11->connection());
  }

  // Where the frame stands, from the root's top-left, and how it is moved: by the window's own
  // requests to the window manager, or, under a compositor that places XWayland's windows itself
  // (sway), by the compositor's move of its container. Where such a compositor does not tell
  // where the window is (late, or the window not in its tree), or would not move it to a
  // position (tiled), nothing may be asked: the window's own request would send it to the
  // middle of the screen.
  struct Standing {
    Rect frame;
    std::optional<int32_t> container;
    bool movable = true;
  };
  Standing Stands() const {
    const Rect own = ToRect(frameGeometry());
    if (!isVisible() || windowHandle() == nullptr) return {own, std::nullopt, true};
    const auto view = x11::CompositorWindowOf(uint32_t(windowHandle()->winId()));
    if (!view.compositor) return {own, std::nullopt, true};
    if (!view.window) return {own, std::nullopt, false};
    return {view.window->frame, view.window->container, view.window->floating};
  }

  // The whole window, frame included, from the root's top-left. Before the first showing it is
  // the stored position, the primary's top-left.
  Rect FrameRect(const DesktopLayout& layout, const Rect& frame) const {
    if (placed_) return frame;
    const Point origin = layout.Origin();
    return Rect::FromXywh(origin.x, origin.y, frame.Width(), frame.Height());
  }

  // The desktop with the work area of the monitor the window is on: before its first placement,
  // where the window stands at the primary's top-left, the primary's.
  DesktopLayout ReadAround(const Rect& frame) const {
    return TheServer().Read(Server::Scope::kMonitorsAndWorkAreas,
                            placed_ ? std::optional(frame) : std::nullopt);
  }

  Point Adjusted(const DesktopLayout& layout, Point proposed, const Rect& frame) {
    return events_.AdjustMove(proposed, true, frame.Extent(), layout.WindowWorkArea());
  }

  void MoveFrame(const DesktopLayout& layout, Point target, const Standing& standing) {
    const Point root = Root(layout, target);
    if (!placed_) {
      placed_ = true;
      firstPlacement_ = Rect::FromXywh(root.x, root.y, width(), height());
    }
    // The frame's position, and so the window gravity a window manager reads another program's
    // moves by: the window's top-left is its frame's, here as on Windows.
    QWindow* handle = windowHandle();
    if (handle != nullptr && isVisible()) {
      const Point from = standing.frame.TopLeft();
      if (from == root) return;  // no move, so no landing to wait for
      AskFor(requests_.Ask(root, from), standing);
    } else if (handle != nullptr) {
      handle->setFramePosition({root.x, root.y});
    } else {
      move(root.x, root.y);  // before the window exists, a top-level's position is its frame's
    }
  }

  static Point Root(const DesktopLayout& layout, Point p) { return Shifted(p, layout.Origin()); }

  // Asks the window manager (or the compositor) for a frame position; the window is looked at
  // again in a while, whether the request lands or not.
  void AskFor(Point asked, const Standing& standing) {
    if (!standing.movable) return;
    if (standing.container) {
      x11::MoveInCompositor(*standing.container, asked);
    } else if (QWindow* handle = windowHandle()) {
      handle->setFramePosition({asked.x, asked.y});
    }
    lookAgain_.start();
  }

  // Before a window is shown no frame is known, so its first placement used the client size.
  // Once a frame has come, the window stands where it was placed or has been moved meanwhile.
  // A compositor that places the window itself has ignored the placement: wherever it stands,
  // nobody has moved it yet.
  enum class FrameSincePlaced { kNone, kInPlace, kMoved };
  FrameSincePlaced FrameSinceFirstPlacement(const Standing& standing) const {
    if (!firstPlacement_) return FrameSincePlaced::kNone;
    if (standing.container) return FrameSincePlaced::kInPlace;
    const Rect& frame = standing.frame;
    if (frame.Extent() == firstPlacement_->Extent()) return FrameSincePlaced::kNone;
    return frame.TopLeft() == firstPlacement_->TopLeft() ? FrameSincePlaced::kInPlace
                                                         : FrameSincePlaced::kMoved;
  }
  // The frame is taken into account once: where the window still stands where it was placed,
  // the form places it again with the frame.
  void TakeFrame(FrameSincePlaced frame) {
    firstPlacement_.reset();
    if (frame == FrameSincePlaced::kInPlace) events_.FrameAdded();
  }

  // The window manager has let go of the window: snap where it was left.
  void MoveSettled() { Rest(x11::FrameRequests::Look::kAtRest); }
  // A while after a request: a refused snap is asked again only as often as this, as each
  // refusal may nudge the window.
  void LookAgainDue() { Rest(x11::FrameRequests::Look::kAgain); }

  void Rest(x11::FrameRequests::Look look) {
    if (TheServer().PointerButtonDown()) {  // still dragging
      settle_.start();
      return;
    }
    const Standing standing = Stands();
    if (!standing.movable) return;
    const DesktopLayout layout = ReadAround(standing.frame);
    const Rect frame = FrameRect(layout, standing.frame);
    // The window's own request coming to rest is no move of the user's to snap.
    // In 64 bits: the frame's edges come from a property any client may write.
    const QPoint client = geometry().topLeft();
    const Point clientOffset{Saturated(int64_t(client.x()) - frame.left),
                             Saturated(int64_t(client.y()) - frame.top)};
    using Landing = x11::FrameRequests::Landing;
    const auto outcome = requests_.Rested(frame.TopLeft(), clientOffset, look);
    switch (outcome.landing) {
      case Landing::kLanded:
      case Landing::kGivenUp:
        return;
      case Landing::kAskAgain:
        AskFor(outcome.askAt, standing);
        return;
      case Landing::kWait:
        if (!lookAgain_.isActive()) lookAgain_.start();
        return;
      case Landing::kNotAsked:
      case Landing::kMissed:
        break;
    }
    if (const auto framed = FrameSinceFirstPlacement(standing); framed != FrameSincePlaced::kNone) {
      TakeFrame(framed);
      if (framed == FrameSincePlaced::kInPlace) return;
    }
    const Point at = layout.Rebased(frame).TopLeft();
    const Point target = Adjusted(layout, at, frame);
    if (target == at) {
      requests_.StandsWhereItShould();
      return;
    }
    if (const auto asked = requests_.Snap(Root(layout, target), frame.TopLeft())) {
      AskFor(*asked, standing);
    }
  }

  void WatchDpiOf(QScreen* now) {
    QObject::disconnect(dpiWatch_);
    if (now == nullptr) return;
    dpiWatch_ = QObject::connect(now, &QScreen::logicalDotsPerInchChanged, this,
                                 [this] { DpiMayHaveChanged(); });
  }

  void DpiMayHaveChanged() {
    Guarded([this] {
      const int dpi = Dpi();
      if (dpi == lastDpi_) return;
      lastDpi_ = dpi;
      events_.DpiChanged(dpi, WindowRect());
    });
  }

  FormEvents& events_;
  WindowFence fence_;
  QTimer settle_;
  QMetaObject::Connection dpiWatch_;
  bool placed_ = false;
  std::optional<Rect> firstPlacement_;  // from the root's top-left, until a frame comes or not
  x11::FrameRequests requests_;
  QTimer lookAgain_;
  bool notify_ = true;
  bool watchingDpi_ = false;
  int lastDpi_ = 0;
};

}  // namespace

QWidget* FormWidget(QObject* object) { return dynamic_cast<QtFormPeer*>(object); }

QWidget& WidgetOf(const FormPeer& peer) {
  return const_cast<QtFormPeer&>(static_cast<const QtFormPeer&>(peer));
}

}  // namespace vcl::qt

namespace vcl {

std::unique_ptr<FormPeer> CreateFormPeer(FormEvents& events, const FormStyle& style) {
  return std::make_unique<qt::QtFormPeer>(events, style);
}

}  // namespace vcl
