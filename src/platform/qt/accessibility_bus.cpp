// What another program may ask of the windows over the accessibility bus. Qt answers these
// calls in its own adaptor, which takes a call's arguments as given: one with fewer arguments
// than the method has reads past them and crashes, Properties.GetAll reads a second argument it
// does not have, GetRangeExtents asks for every character up to the caller's end, InsertText
// makes the text as long as the caller says before it inserts. So the adaptor is fenced: every
// call to the program's objects passes here first, and only a known method with the arguments
// it takes, within the bounds of the object it asks, reaches Qt; anything else is answered with
// an error and changes nothing.

#include "platform/qt/accessibility_bus.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <algorithm>
#include <string_view>

#include "platform/qt/edit_field.h"
#include "platform/qt/give_memory_back.h"
#include "vcl/design.h"

namespace vcl::qt {

namespace {

// Where Qt keeps every accessible object of the program, on its connection to the bus.
constexpr auto kAccessiblePath = "/org/a11y/atspi/accessible";
constexpr auto kRootPath = "/org/a11y/atspi/accessible/root";
constexpr auto kBusConnection = "a11y";
constexpr auto kDeviceEventsPath = "/org/a11y/atspi/registry/deviceeventcontroller";

// The methods of AT-SPI's interfaces that Qt answers, with the arguments each takes.
struct Method {
  std::string_view interface, member, signature;
};
constexpr Method kMethods[] = {
    {"org.a11y.atspi.Accessible", "GetChildAtIndex", "i"},
    {"org.a11y.atspi.Accessible", "GetChildren", ""},
    {"org.a11y.atspi.Accessible", "GetIndexInParent", ""},
    {"org.a11y.atspi.Accessible", "GetRelationSet", ""},
    {"org.a11y.atspi.Accessible", "GetRole", ""},
    {"org.a11y.atspi.Accessible", "GetRoleName", ""},
    {"org.a11y.atspi.Accessible", "GetLocalizedRoleName", ""},
    {"org.a11y.atspi.Accessible", "GetState", ""},
    {"org.a11y.atspi.Accessible", "GetAttributes", ""},
    {"org.a11y.atspi.Accessible", "GetApplication", ""},
    {"org.a11y.atspi.Accessible", "GetInterfaces", ""},
    {"org.a11y.atspi.Application", "GetLocale", "u"},
    {"org.a11y.atspi.Component", "Contains", "iiu"},
    {"org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu"},
    {"org.a11y.atspi.Component", "GetExtents", "u"},
    {"org.a11y.atspi.Component", "GetPosition", "u"},
    {"org.a11y.atspi.Component", "GetSize", ""},
    {"org.a11y.atspi.Component", "GetLayer", ""},
    {"org.a11y.atspi.Component", "GetMDIZOrder", ""},
    {"org.a11y.atspi.Component", "GrabFocus", ""},
    {"org.a11y.atspi.Component", "GetAlpha", ""},
    {"org.a11y.atspi.Component", "SetExtents", "iiiiu"},
    {"org.a11y.atspi.Component", "SetPosition", "iiu"},
    {"org.a11y.atspi.Component", "SetSize", "ii"},
    {"org.a11y.atspi.Action", "GetDescription", "i"},
    {"org.a11y.atspi.Action", "GetName", "i"},
    {"org.a11y.atspi.Action", "GetLocalizedName", "i"},
    {"org.a11y.atspi.Action", "GetKeyBinding", "i"},
    {"org.a11y.atspi.Action", "GetActions", ""},
    {"org.a11y.atspi.Action", "DoAction", "i"},
    {"org.a11y.atspi.Text", "GetText", "ii"},
    {"org.a11y.atspi.Text", "SetCaretOffset", "i"},
    {"org.a11y.atspi.Text", "GetTextBeforeOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAfterOffset", "iu"},
    {"org.a11y.atspi.Text", "GetCharacterAtOffset", "i"},
    {"org.a11y.atspi.Text", "GetAttributeValue", "is"},
    {"org.a11y.atspi.Text", "GetAttributes", "i"},
    {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
    {"org.a11y.atspi.Text", "GetDefaultAttributes", ""},
    {"org.a11y.atspi.Text", "GetDefaultAttributeSet", ""},
    {"org.a11y.atspi.Text", "GetCharacterExtents", "iu"},
    {"org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu"},
    {"org.a11y.atspi.Text", "GetNSelections", ""},
    {"org.a11y.atspi.Text", "GetSelection", "i"},
    {"org.a11y.atspi.Text", "AddSelection", "ii"},
    {"org.a11y.atspi.Text", "RemoveSelection", "i"},
    {"org.a11y.atspi.Text", "SetSelection", "iii"},
    {"org.a11y.atspi.Text", "GetRangeExtents", "iiu"},
    {"org.a11y.atspi.Text", "ScrollSubstringTo", "iiu"},
    {"org.a11y.atspi.Text", "ScrollSubstringToPoint", "iiuii"},
    {"org.a11y.atspi.EditableText", "SetTextContents", "s"},
    {"org.a11y.atspi.EditableText", "InsertText", "isi"},
    {"org.a11y.atspi.EditableText", "CopyText", "ii"},
    {"org.a11y.atspi.EditableText", "CutText", "ii"},
    {"org.a11y.atspi.EditableText", "DeleteText", "ii"},
    {"org.a11y.atspi.EditableText", "PasteText", "i"},
    {"org.freedesktop.DBus.Properties", "Get", "ss"},
    {"org.freedesktop.DBus.Properties", "Set", "ssv"},
    {"org.freedesktop.DBus.Introspectable", "Introspect", ""},
};

// The properties Qt answers Properties.Get for (and Set, for the two it takes): any other name
// would send the call into a method of the same name with arguments it does not have.
struct Property {
  std::string_view interface, name;
  bool settable = false;
};
constexpr Property kProperties[] = {
    {"org.a11y.atspi.Accessible", "Name"},         {"org.a11y.atspi.Accessible", "Description"},
    {"org.a11y.atspi.Accessible", "Parent"},       {"org.a11y.atspi.Accessible", "ChildCount"},
    {"org.a11y.atspi.Application", "ToolkitName"}, {"org.a11y.atspi.Application", "Version"},
    {"org.a11y.atspi.Application", "Id", true},    {"org.a11y.atspi.Text", "CharacterCount"},
    {"org.a11y.atspi.Text", "CaretOffset"},        {"org.a11y.atspi.Action", "NActions"},
    {"org.a11y.atspi.Value", "MinimumValue"},      {"org.a11y.atspi.Value", "MaximumValue"},
    {"org.a11y.atspi.Value", "MinimumIncrement"},  {"org.a11y.atspi.Value", "CurrentValue", true},
};

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

const Method* Find(const QDBusMessage& message) {
  const QByteArray interface = message.interface().toUtf8(), member = message.member().toUtf8();
  for (const Method& m : kMethods) {
    if (m.interface == View(interface) && m.member == View(member)) return &m;
  }
  return nullptr;
}

bool KnownProperty(const QDBusMessage& message, bool toSet) {
  const QList<QVariant> args = message.arguments();
  const QByteArray interface = args.value(0).toString().toUtf8(),
                   name = args.value(1).toString().toUtf8();
  return std::any_of(std::begin(kProperties), std::end(kProperties), [&](const Property& p) {
    return p.interface == View(interface) && p.name == View(name) && (!toSet || p.settable);
  });
}

// The object a path names, as Qt's adaptor finds it.
QAccessibleInterface* ObjectAt(const QString& path) {
  if (path == QLatin1String(kRootPath)) return QAccessible::queryAccessibleInterface(qApp);
  bool number = false;
  const uint id = path.section(QLatin1Char('/'), -1).toUInt(&number);
  return number ? QAccessible::accessibleInterface(QAccessible::Id(id)) : nullptr;
}

int TextLength(QAccessibleInterface* object) {
  QAccessibleTextInterface* text = object != nullptr ? object->textInterface() : nullptr;
  return text != nullptr ? std::max(0, text->characterCount()) : 0;
}

bool LongText(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  return std::any_of(args.begin(), args.end(), [](const QVariant& arg) {
    return arg.typeId() == QMetaType::QString && arg.toString().size() > 65536;
  });
}

class FencedAdaptor final : public QDBusVirtualObject {
 public:
  // Until Qt's adaptor stands behind it, every call is refused.
  void StandBefore(QDBusVirtualObject* qts) { qts_ = qts; }

  QString introspect(const QString& path) const override {
    return qts_ != nullptr ? qts_->introspect(path) : QString();
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    try {
      return Handle(message, connection);
    } catch (...) {
      return Refuse(message, connection, QDBusError::Failed, "the call failed");
    }
  }

 private:
  bool Handle(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage)
      return qts_ != nullptr && qts_->handleMessage(message, connection);
    if (qts_ == nullptr) {
      return Refuse(message, connection, QDBusError::ServiceUnknown,
                    "the program is not ready to answer yet");
    }
    const Method* method = Find(message);
    if (method == nullptr) {
      if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
          message.member() == QLatin1String("GetAll")) {
        return Refuse(message, connection, QDBusError::NotSupported,
                      "GetAll is not offered: ask for each property with Get");
      }
      return Refuse(message, connection, QDBusError::UnknownMethod, "no such method");
    }
    if (View(message.signature().toUtf8()) != method->signature) {
      return Refuse(message, connection, QDBusError::InvalidArgs,
                    "the arguments are not those the method takes");
    }
    if (method->interface == "org.freedesktop.DBus.Properties" &&
        !KnownProperty(message, method->member == "Set")) {
      return Refuse(message, connection, QDBusError::UnknownProperty, "no such property");
    }
    // What a call of megabytes took to read is given back once it has been answered.
    if (message.signature().contains(QLatin1Char('s')) && LongText(message)) {
      QMetaObject::invokeMethod(
          qApp, [] { GiveMemoryBack(); }, Qt::QueuedConnection);
    }
    if (method->member == "PasteText") return Paste(message, connection);
    QDBusMessage bounded = message;
    if (!WithinBounds(*method, bounded, connection)) return true;
    return qts_->handleMessage(bounded, connection);
  }

  // Offsets and lengths within the object's text and actions; a text longer than a field
  // holds is refused. Returns false once it has answered the call itself.
  bool WithinBounds(const Method& method, QDBusMessage& message,
                    const QDBusConnection& connection) {
    QAccessibleInterface* object = ObjectAt(message.path());
    QList<QVariant> args = message.arguments();
    if (method.member == "GetRangeExtents") {
      const int length = TextLength(object);
      args[0] = std::clamp(args[0].toInt(), 0, length);
      args[1] = std::clamp(args[1].toInt(), 0, length);
      message.setArguments(args);
    } else if (method.member == "InsertText" || method.member == "SetTextContents") {
      const QString text = args[method.member == "InsertText" ? 1 : 0].toString();
      const qsizetype kept = method.member == "InsertText" ? TextLength(object) : 0;
      if (text.size() > kMostFieldChars - kept) {
        Refuse(message, connection, QDBusError::LimitsExceeded, "more text than a field holds");
        return false;
      }
      if (method.member == "InsertText") {
        args[2] = std::clamp(args[2].toInt(), 0, int(text.size()));
        message.setArguments(args);
      }
    } else if (method.interface == "org.a11y.atspi.Action" && method.signature == "i") {
      QAccessibleActionInterface* actions = object != nullptr ? object->actionInterface() : nullptr;
      const int count = actions != nullptr ? int(actions->actionNames().size()) : 0;
      const int index = args[0].toInt();
      if (index < 0 || index >= count) {
        Refuse(message, connection, QDBusError::InvalidArgs, "no such action");
        return false;
      }
    }
    return true;
  }

  // Qt would paste through its clipboard and wait for the owner's answer; the field pastes
  // without waiting, and the call is answered at once.
  static bool Paste(const QDBusMessage& message, const QDBusConnection& connection) {
    QAccessibleInterface* object = ObjectAt(message.path());
    auto* field = object != nullptr ? dynamic_cast<EditField*>(object->object()) : nullptr;
    if (field == nullptr)
      return Refuse(message, connection, QDBusError::NotSupported, "no text to paste into");
    field->PasteAt(message.arguments().value(0).toInt());
    connection.send(message.createReply(true));
    return true;
  }

  static bool Refuse(const QDBusMessage& message, const QDBusConnection& connection,
                     QDBusError::ErrorType type, const char* why) {
    connection.send(message.createErrorReply(type, QString::fromLatin1(why)));
    return true;
  }

  QDBusVirtualObject* qts_ = nullptr;
};

// Qt tells the observers that the bus is enabled just before it registers its adaptor, and
// QtDBus picks the object a call goes to when its own thread reads the call: so the fence takes
// the adaptor's path first, while Qt is still telling, and no call ever meets Qt's adaptor
// unchecked. Qt's registration then finds the path taken; its adaptor, a child of the bridge
// that also registers the device event controller, is put behind the fence once control is
// back in the event loop.
class Fencer final : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    StandInFront();
    QMetaObject::invokeMethod(
        qApp, [] { FindQtsAdaptor(); }, Qt::QueuedConnection);
  }

 private:
  static void StandInFront() {
    QDBusConnection bus(QString::fromLatin1(kBusConnection));
    if (!bus.isConnected()) return;
    const QString path = QString::fromLatin1(kAccessiblePath);
    QObject* there = bus.objectRegisteredAt(path);
    if (there != nullptr && there == fence_) return;
    // Kept for the life of the process, as Qt keeps its adaptor: the bus may call it to the end.
    if (fence_ == nullptr) fence_ = new FencedAdaptor;
    // Where Qt was first (the bus enabled before the fence was set up), its adaptor goes behind.
    if (auto* qts = qobject_cast<QDBusVirtualObject*>(there); qts != nullptr && qts != fence_) {
      fence_->StandBefore(qts);
      bus.unregisterObject(path, QDBusConnection::UnregisterTree);
    }
    bus.registerVirtualObject(path, fence_, QDBusConnection::SubPath);
  }

  static void FindQtsAdaptor() {
    StandInFront();  // where the bus was not connected yet when Qt told
    QDBusConnection bus(QString::fromLatin1(kBusConnection));
    if (fence_ == nullptr || !bus.isConnected()) return;
    QObject* bridge = bus.objectRegisteredAt(QString::fromLatin1(kDeviceEventsPath));
    if (bridge == nullptr) return;
    for (auto* object : bridge->findChildren<QDBusVirtualObject*>(Qt::FindDirectChildrenOnly)) {
      if (object != fence_) fence_->StandBefore(object);
    }
  }

  static inline FencedAdaptor* fence_ = nullptr;
};

}  // namespace

void FenceTheAccessibilityBus() {
  static Fencer fencer;
  QAccessible::installActivationObserver(&fencer);
  fencer.accessibilityActiveChanged(QAccessible::isActive());
}

}  // namespace vcl::qt
