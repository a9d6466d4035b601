#pragma once

#include <QUrl>
#include <QtGlobal>
#include <optional>

// The few services of the operating system that the program asks for directly:
// the system version and processor queries, the beep, the mouse button, the tick
// counter and the browser. Tests install a replacement so that they can script
// the answers and count the beeps.
class SystemServices
{
public:
    virtual ~SystemServices() = default;

    // Packed version of the system (0x1030 stands for 10.3.0), or nothing when
    // the system cannot be asked.
    virtual std::optional<int> SystemVersion() const;
    // Processor family code; 10 selects the newer drawing path.
    virtual std::optional<int> ProcessorType() const;

    virtual void Beep();
    virtual bool MouseDown() const;
    // Ticks of 1/60 s since an arbitrary, large starting point.
    virtual qint64 Ticks() const;
    // Sleeps until Ticks() reaches `tick`; returns at once when it has.
    virtual void WaitForTick(qint64 tick);
    // The system's double-click interval, in ticks.
    virtual int DoubleClickTicks() const;
    virtual void OpenUrl(const QUrl& url);

    static SystemServices& Get();
    // Makes `services` the answer of Get(); nullptr restores the real services.
    // The caller keeps ownership and must uninstall before destroying it.
    static void Install(SystemServices* services);
};

// Chosen at start-up from the processor: true selects the older, plainer
// drawing path.
extern bool gUseOldRenderer;
// The main screen's colour depth, read at start-up.
extern int gBitDepth;
