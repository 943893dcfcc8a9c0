// A form as a fixed-size top-level window. Qt places windows from the X root's top-left; the
// class library counts from the primary monitor's, so every position is translated here.

#include "platform/qt/form_peer.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/qt/app_icon.h"
#include "platform/qt/control_peer.h"
#include "platform/qt/fonts.h"
#include "platform/qt/strings.h"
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
// tells XWayland's clients nothing of the drag) is looked at again this often, a bounded number
// of times: once the user lets go, it lands; a compositor that keeps refusing is not fought.
constexpr int kRecheckMs = 250;
constexpr int kMostSnapAttempts = 24;

// From the edges, in 64 bits: a frame that another program wrote may reach past the 32-bit
// range, where QRect's own width() and height() overflow.
Rect ToRect(const QRect& r) {
  return {r.left(), r.top(), Saturated(int64_t(r.right()) + 1), Saturated(int64_t(r.bottom()) + 1)};
}

class QtFormPeer final : public QWidget, public FormPeer, private QAbstractNativeEventFilter {
 public:
  // On X11 every top-level window has a taskbar entry of its own: the style asks for nothing more.
  QtFormPeer(FormEvents& events, const FormStyle& /*style*/)
      : QWidget(nullptr, kDialogFlags), events_(events) {
    setWindowIcon(ApplicationIcon());
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { Guarded([this] { Settle(false); }); });
    recheck_.setSingleShot(true);
    recheck_.setInterval(kRecheckMs);
    QObject::connect(&recheck_, &QTimer::timeout, [this] { Guarded([this] { Settle(true); }); });
    qApp->installNativeEventFilter(this);
  }
  ~QtFormPeer() override {
    qApp->removeNativeEventFilter(this);
    notify_ = false;
  }

  void SetCaption(std::wstring_view caption) override { setWindowTitle(ToQString(caption)); }
  void SetClientSize(Size client) override { setFixedSize(client.width, client.height); }
  Rect WindowRect() const override {
    const DesktopLayout layout = TheServer().Read(Server::Scope::kMonitors);
    return layout.Rebased(FrameRect(layout));
  }
  void MoveTo(Point p) override {
    const DesktopLayout layout = ReadAroundFrame();
    MoveFrame(layout, Adjusted(layout, p, FrameRect(layout)));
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
    window_ = windowHandle() != nullptr ? xcb_window_t(windowHandle()->winId()) : 0;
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

  // What other clients of the X server may do to the window, before Qt hears of it: a size it
  // did not ask for (sent as a synthetic ConfigureNotify, which any client may send, or set by
  // resizing it, where no window manager refuses) is not taken, as Qt would take it and draw
  // into a buffer of that size, and a real one is put back; the window destroyed under it
  // closes it.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (window_ == 0 || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool synthetic = (event->response_type & 0x80) != 0;
    switch (event->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (e->window != window_ || (e->width == width() && e->height == height())) return false;
        if (!synthetic) PutSizeBack();
        return true;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (synthetic || e->window != window_) return false;
        window_ = 0;
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
        return true;
      }
      default:
        return false;
    }
  }

  void PutSizeBack() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    const uint32_t size[] = {uint32_t(width()), uint32_t(height())};
    xcb_configure_window(x11->connection(), window_,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(x11->connection());
  }

  // The whole window, frame included, from the root's top-left. Before the first showing it is
  // the stored position, the primary's top-left.
  Rect FrameRect(const DesktopLayout& layout) const {
    const Rect frame = ToRect(frameGeometry());
    if (placed_) return frame;
    const Point origin = layout.Origin();
    return Rect::FromXywh(origin.x, origin.y, frame.Width(), frame.Height());
  }

  // The desktop with the work area of the monitor the window is on: before its first placement,
  // where the window stands at the primary's top-left, the primary's.
  DesktopLayout ReadAroundFrame() const {
    return TheServer().Read(Server::Scope::kMonitorsAndWorkAreas,
                            placed_ ? std::optional(ToRect(frameGeometry())) : std::nullopt);
  }

  Point Adjusted(const DesktopLayout& layout, Point proposed, const Rect& frame) {
    return events_.AdjustMove(proposed, true, frame.Extent(), layout.WindowWorkArea());
  }

  void MoveFrame(const DesktopLayout& layout, Point target) {
    const Point root = Shifted(target, layout.Origin());
    if (!placed_) {
      placed_ = true;
      firstPlacement_ = Rect::FromXywh(root.x, root.y, width(), height());
    }
    // The frame's position, and so the window gravity a window manager reads another program's
    // moves by: the window's top-left is its frame's, here as on Windows.
    QWindow* handle = windowHandle();
    if (handle != nullptr && isVisible()) {
      const Point from = ToRect(frameGeometry()).TopLeft();
      if (from == root) return;  // no move, so no landing to wait for
      AskFor(requests_.Ask(root, from));
    } else if (handle != nullptr) {
      handle->setFramePosition({root.x, root.y});
    } else {
      move(root.x, root.y);  // before the window exists, a top-level's position is its frame's
    }
  }

  // Asks the window manager for a frame position; the window is looked at again in a while,
  // whether the request lands or not.
  void AskFor(Point asked) {
    if (QWindow* handle = windowHandle()) handle->setFramePosition({asked.x, asked.y});
    recheck_.start();
  }

  // A refused snap, asked again a bounded number of times: a compositor that keeps refusing is
  // not fought, and the window's next rest is a new move.
  void AskAgainOrGiveUp(Point standing) {
    if (++snapAttempts_ > kMostSnapAttempts) {
      requests_.Forget();
      return;
    }
    AskFor(requests_.AskAgain(standing));
  }

  // Before a window is shown no frame is known, so its first placement used the client size.
  // Returns whether the frame a window manager added since was taken into account.
  bool FramedWhereFirstPlaced() {
    if (!firstPlacement_) return false;
    const Rect frame = ToRect(frameGeometry());
    if (frame.Extent() == firstPlacement_->Extent()) return false;
    const bool unmoved = frame.TopLeft() == firstPlacement_->TopLeft();
    firstPlacement_.reset();
    if (unmoved) events_.FrameAdded();
    return unmoved;
  }

  // The window manager has let go of the window: snap where it was left. A refused snap is asked
  // again only as often as the window is looked at again: each refusal may nudge it.
  void Settle(bool lookedAtAgain) {
    if (TheServer().PointerButtonDown()) {  // still dragging
      settle_.start();
      return;
    }
    const DesktopLayout layout = ReadAroundFrame();
    const Rect frame = FrameRect(layout);
    // The window's own request coming to rest is no move of the user's to snap.
    // In 64 bits: the frame's edges come from a property any client may write.
    const QPoint client = geometry().topLeft();
    const Point clientOffset{Saturated(int64_t(client.x()) - frame.left),
                             Saturated(int64_t(client.y()) - frame.top)};
    using Landing = x11::FrameRequests::Landing;
    const auto landing = requests_.Rested(frame.TopLeft(), clientOffset);
    switch (landing.landing) {
      case Landing::kLanded:
        snapAttempts_ = 0;
        return;
      case Landing::kAskAgain:
        AskFor(landing.askAt);
        return;
      case Landing::kRefused:
        if (lookedAtAgain) {
          AskAgainOrGiveUp(frame.TopLeft());
        } else if (!recheck_.isActive()) {
          recheck_.start();
        }
        return;
      case Landing::kNotAsked:
        snapAttempts_ = 0;
        break;
      case Landing::kMissed:
        break;
    }
    if (FramedWhereFirstPlaced()) return;
    const Point at = layout.Rebased(frame).TopLeft();
    const Point target = Adjusted(layout, at, frame);
    if (target == at) {
      snapAttempts_ = 0;
      return;
    }
    if (++snapAttempts_ > kMostSnapAttempts) return;
    MoveFrame(layout, target);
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
  xcb_window_t window_ = 0;  // once shown
  QTimer settle_;
  QMetaObject::Connection dpiWatch_;
  bool placed_ = false;
  std::optional<Rect> firstPlacement_;  // from the root's top-left, until a frame comes or not
  x11::FrameRequests requests_;
  QTimer recheck_;
  int snapAttempts_ = 0;  // since the window last stood where it should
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
