#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <functional>

// One object on the accessibility bus: the bus name of its application and
// its path there.
struct AtSpiObject
{
    QString service;
    QDBusObjectPath path;

    bool IsNull() const { return service.isEmpty(); }
};
Q_DECLARE_METATYPE(AtSpiObject)

inline QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiObject& object)
{
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiObject& object)
{
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}

// What a screen reader asks of the applications on the accessibility bus,
// asked the same way: by calls to each object's interfaces. A failed call
// gives an empty answer. A call waits a few seconds at most, and once one has
// gone unanswered the client asks nothing more, so that a hung program fails a
// test quickly.
class AtSpiClient
{
public:
    // The states and the text boundary of the protocol that the tests use.
    enum State
    {
        Checked = 4,
        MultiLine = 17,
        Showing = 25,
        Visible = 30,
        ReadOnly = 43,
    };
    static constexpr int kLineStart = 5;

    explicit AtSpiClient(const QDBusConnection& bus) : mBus(bus)
    {
        qDBusRegisterMetaType<AtSpiObject>();
        qDBusRegisterMetaType<QList<AtSpiObject>>();
    }

    // The desktop, whose children are the applications.
    static AtSpiObject Desktop()
    {
        return {QStringLiteral("org.a11y.atspi.Registry"),
                QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    }

    QString RoleName(const AtSpiObject& object) const
    {
        return First(Call(object, kAccessible, "GetRoleName")).toString();
    }

    QString Name(const AtSpiObject& object) const
    {
        return Property(object, kAccessible, "Name").toString();
    }

    QList<AtSpiObject> Children(const AtSpiObject& object) const
    {
        return qdbus_cast<QList<AtSpiObject>>(First(Call(object, kAccessible, "GetChildren")));
    }

    QStringList Interfaces(const AtSpiObject& object) const
    {
        return First(Call(object, kAccessible, "GetInterfaces")).toStringList();
    }

    bool HasState(const AtSpiObject& object, State state) const
    {
        const QList<uint> words =
            qdbus_cast<QList<uint>>(First(Call(object, kAccessible, "GetState")));
        const int word = state / 32;
        return word < words.size() && (words[word] >> (state % 32)) & 1;
    }

    // The first object below `from`, depth first, that `match` accepts; the
    // menu bars, which every window shares, are left out.
    AtSpiObject Find(const AtSpiObject& from,
                     const std::function<bool(const AtSpiObject&)>& match) const
    {
        for (const AtSpiObject& child : Children(from)) {
            if (match(child))
                return child;
            if (RoleName(child) == QLatin1String("menu bar"))
                continue;
            if (const AtSpiObject found = Find(child, match); !found.IsNull())
                return found;
        }
        return {};
    }

    AtSpiObject FindNamed(const AtSpiObject& from, const QString& role, const QString& name) const
    {
        return Find(from, [&](const AtSpiObject& object) {
            return Name(object) == name && (role.isEmpty() || RoleName(object) == role);
        });
    }

    // The text interface.
    QString Text(const AtSpiObject& object) const
    {
        return First(Call(object, kText, "GetText", {0, -1})).toString();
    }

    // The text at `offset` up to a boundary, and where it starts and ends.
    QString TextAtOffset(const AtSpiObject& object, int offset, int boundary, int* start,
                         int* end) const
    {
        const QList<QVariant> reply =
            Call(object, kText, "GetTextAtOffset", {offset, uint(boundary)});
        if (reply.size() != 3) {
            *start = *end = -1;
            return {};
        }
        *start = reply[1].toInt();
        *end = reply[2].toInt();
        return reply[0].toString();
    }

    // The action interface: the names of the actions, and doing one.
    QStringList ActionNames(const AtSpiObject& object) const
    {
        QStringList names;
        const int count = Property(object, kAction, "NActions").toInt();
        for (int i = 0; i < count; ++i)
            names << First(Call(object, kAction, "GetName", {i})).toString();
        return names;
    }

    bool DoAction(const AtSpiObject& object, int index) const
    {
        return First(Call(object, kAction, "DoAction", {index})).toBool();
    }

private:
    static constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
    static constexpr const char* kText = "org.a11y.atspi.Text";
    static constexpr const char* kAction = "org.a11y.atspi.Action";

    QList<QVariant> Call(const AtSpiObject& object, const char* interface, const char* method,
                         const QList<QVariant>& arguments = {}) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path.path(),
                                                           QString::fromLatin1(interface),
                                                           QString::fromLatin1(method));
        if (mUnanswered)
            return {};
        call.setArguments(arguments);
        const QDBusMessage reply = mBus.call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            mUnanswered = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply");
            return {};
        }
        return reply.arguments();
    }

    QVariant Property(const AtSpiObject& object, const char* interface, const char* name) const
    {
        const QList<QVariant> reply =
            Call({object.service, object.path}, "org.freedesktop.DBus.Properties", "Get",
                 {QString::fromLatin1(interface), QString::fromLatin1(name)});
        return First(reply).value<QDBusVariant>().variant();
    }

    static QVariant First(const QList<QVariant>& values)
    {
        return values.isEmpty() ? QVariant() : values.first();
    }

    QDBusConnection mBus;
    mutable bool mUnanswered = false;
};
