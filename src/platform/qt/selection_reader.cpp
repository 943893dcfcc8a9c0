/*
 * Reads selection text as a small state machine driven by X events. Read makes a requestor window
 * and Ask sends the conversion request; the event filter then passes each answer to TakeProperty,
 * and Finish closes the read whether it succeeded or not. One read at most is under way, marked by
 * a non-zero requestor_. The filter is installed on qApp, so the application object must exist
 * before the first Instance().
 */
#include "platform/qt/selection_reader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <utility>

#include "platform/x11/xcb_replies.h"
#include "vcl/design.h"

namespace vcl::qt {

namespace {

// What a field holds, in UTF-8 at its longest (a UTF-16 unit is at most three bytes of it).
constexpr uint32_t kMostBytes = uint32_t(kMostFieldChars) * 3;

QClipboard::Mode ModeOf(Selection which) {
  return which == Selection::kClipboard ? QClipboard::Clipboard : QClipboard::Selection;
}

}  // namespace

SelectionReader& SelectionReader::Instance() {
  static SelectionReader reader;
  return reader;
}

SelectionReader::SelectionReader() {
  patience_.setSingleShot(true);
  patience_.setInterval(kPasteWaitMs);
  QObject::connect(&patience_, &QTimer::timeout, [this] { Finish(false); });
  qApp->installNativeEventFilter(this);
}

bool SelectionReader::Prepared() {
  if (c_ != nullptr) return true;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen == nullptr) return false;
  const char* const names[] = {"CLIPBOARD", "UTF8_STRING", "INCR", "ORVIK_PANOMET_SELECTION"};
  const auto atoms = x11::InternAtoms(c, names);
  clipboard_ = atoms[0], utf8_ = atoms[1], incr_ = atoms[2], property_ = atoms[3];
  if (clipboard_ == XCB_ATOM_NONE || utf8_ == XCB_ATOM_NONE || incr_ == XCB_ATOM_NONE ||
      property_ == XCB_ATOM_NONE) {
    return false;
  }
  root_ = screen->root;
  // Set last, as c_ marks the preparation as done: a failure above leaves it null, and the next
  // call tries again.
  c_ = c;
  return true;
}

bool SelectionReader::HasOwner(Selection which) {
  if (QGuiApplication::clipboard()->ownsClipboard() && which == Selection::kClipboard) return true;
  if (!Prepared()) return false;
  const xcb_atom_t selection = AtomOf(which);
  const x11::XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr));
  return owner != nullptr && owner->owner != XCB_WINDOW_NONE;
}

xcb_atom_t SelectionReader::AtomOf(Selection which) const {
  return which == Selection::kClipboard ? clipboard_ : xcb_atom_t(XCB_ATOM_PRIMARY);
}

void SelectionReader::Read(Selection which, Then then) {
  // Comes before any other exit, so an earlier read is dropped even when this one is answered on
  // the spot or cannot start.
  Finish(false);
  // What the program itself holds needs no asking (and Qt answers it at once).
  QClipboard* own = QGuiApplication::clipboard();
  const QClipboard::Mode mode = ModeOf(which);
  if (mode == QClipboard::Clipboard ? own->ownsClipboard() : own->ownsSelection()) {
    // Here `then` runs before Read returns; another client's text comes later, out of the event
    // filter.
    then(own->text(mode).left(kMostFieldChars));
    return;
  }
  if (!Prepared()) return;
  // A window of its own for each read: an answer that comes too late finds it gone.
  requestor_ = xcb_generate_id(c_);
  // The pieces of an INCR transfer are announced only by PropertyNotify, which the server sends to
  // clients that selected it.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, requestor_, root_, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  selection_ = AtomOf(which);
  then_ = std::move(then);
  Ask(utf8_);
}

// Also runs a second time within one read, for the Latin-1 fallback, so it resets the transfer
// state and gives the new request the full wait.
void SelectionReader::Ask(xcb_atom_t target) {
  target_ = target;
  incremental_ = false;
  bytes_.clear();
  xcb_convert_selection(c_, requestor_, selection_, target, property_, XCB_CURRENT_TIME);
  // No reply is waited for, so without the flush the request could stay in XCB's buffer.
  xcb_flush(c_);
  patience_.start();
}

// The answer in the property, whole or (INCR) a piece of it; each piece is taken off so that the
// owner sends the next, and what comes past a field's worth is not read.
void SelectionReader::TakeProperty() {
  // Cannot wrap below zero: each append is cut to the room left, and a full buffer ends the read.
  // The request counts in four-byte units, rounded up: room for 10 bytes asks for 3 units, and of
  // the 12 bytes that may come 10 are kept.
  const uint32_t room = kMostBytes - uint32_t(bytes_.size());
  const x11::XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c_,
      xcb_get_property(c_, 1, requestor_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, (room + 3) / 4),
      nullptr));
  if (reply == nullptr) return Finish(false);
  if (reply->type == incr_ && !incremental_) {
    incremental_ = true;  // the pieces follow, each told by a new value of the property
    patience_.start();
    return;
  }
  const int length = xcb_get_property_value_length(reply.get());
  const int kept = std::min(length, int(room));
  if (reply->format == 8 && kept > 0) {
    bytes_.append(static_cast<const char*>(xcb_get_property_value(reply.get())), kept);
  }
  // An empty piece is how the owner ends an INCR transfer.
  const bool whole = !incremental_ || length == 0 || bytes_.size() >= qsizetype(kMostBytes);
  if (whole) return Finish(true);
  // The wait starts anew with each piece, so it bounds the silence between pieces and not the
  // whole transfer.
  patience_.start();
}

void SelectionReader::Finish(bool delivered) {
  patience_.stop();
  if (requestor_ != 0) {
    xcb_destroy_window(c_, requestor_);
    xcb_flush(c_);
    requestor_ = 0;
  }
  // Taken out of the member before it is called, so that `then` may itself start a new Read
  // without its callback being overwritten or lost.
  Then then = std::exchange(then_, nullptr);
  if (!delivered || then == nullptr) return;
  const QString text = target_ == utf8_ ? QString::fromUtf8(bytes_) : QString::fromLatin1(bytes_);
  bytes_.clear();
  // Cut again after decoding: ASCII takes one byte a character, so a full buffer can hold three
  // times kMostFieldChars.
  then(text.left(kMostFieldChars));
}

bool SelectionReader::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (requestor_ == 0 || type != "xcb_generic_event_t") return false;
  try {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The owner sends SelectionNotify through SendEvent, which sets the top bit: 0x9f masked gives
    // 31, XCB_SELECTION_NOTIFY.
    switch (event->response_type & 0x7f) {
      case XCB_SELECTION_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        if (e->requestor != requestor_) return false;
        if (e->property != XCB_ATOM_NONE) {
          TakeProperty();
        } else if (target_ == utf8_) {
          Ask(XCB_ATOM_STRING);  // an owner of Latin-1 text only
        } else {
          Finish(false);
        }
        return true;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->window != requestor_) return false;
        // Taking a piece off raises a notice too, with the state deleted; only a new value has
        // something to read.
        if (incremental_ && e->atom == property_ && e->state == XCB_PROPERTY_NEW_VALUE) {
          TakeProperty();
        }
        return true;
      }
      default:
        return false;
    }
  } catch (...) {
    // Whatever `then` or an allocation throws stops here rather than unwinding through Qt's event
    // dispatch.
    Finish(false);
    return true;
  }
}

}  // namespace vcl::qt
