/*
 * A three-input scope block. On each cycle readInputs measures the time since the last stored
 * sample, and stores a new one once a tenth of a division has passed. Each channel checks its
 * trigger on every cycle, even when nothing is stored. The settings are per-channel fields, read
 * through load(), which ChannelParams and Plotter read and write. parameters and setParameters
 * move them through a string map keyed by name plus channel number. positionY, triggerLevel,
 * scaleY and msPerDivision are never stored and are always rebuilt from the slider and dial
 * values.
 */
#include "blocks/display/Scope.h"

#include "blocks/common/BlockClock.h"
#include "blocks/common/BlockParameters.h"
#include "blocks/common/SlotAccess.h"
#include "blocks/display/ScopeScales.h"
#include "platform/Clock.h"
#include "programs/dialogs/DialogRefresh.h"
#include "programs/documents/StateBase.h"
#include "programs/model/BlockKind.h"

#include <algorithm>
#include <limits>

namespace {

constexpr unsigned short scopeMaintype = 2;

QString channelKey(const char* key, int channel)
{
    // For example, ("trigger", 2) gives "trigger2".
    return QLatin1String(key) + QString::number(channel);
}

int readInt(const QMap<QString, QString>& map, const QString& key)
{
    // A missing key yields an empty string and a non-numeric one fails toInt, so both read as 0.
    return map.value(key).toInt();
}

} // namespace

Scope::Scope(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype)), m_clock(BlockClock::clock())
{
    for (int c = 0; c < channels; ++c) {
        channelEnable[c] = true;
        triggerPoint[c] = -1;
        scaleYdialValue[c] = 2;
        positionYsliderValue[c] = 0;
        positionY[c] = 0.0f;
        triggerSliderValue[c] = 0;
        trigger[c] = 0;
        triggerLevel[c] = 0.0f;
        paramsShown[c] = false;
        // Each channel's record holds recordSize points, all starting as empty points.
        buffers[c].resize(recordSize);
        updateScaleY(c);
    }
    updateTimeBase();
}

NodeType Scope::nodeType()
{
    return describeBlockKind<Scope>([](NodeType& type) {
        type.setName(QObject::tr("Scope"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(scopeMaintype);
        type.addSubtype(QObject::tr("Scope", "Oszilloskop"), QStringLiteral("scope.png"));
        // Left slots 0 to 2 are the channels that sampleChannel reads by index.
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(1), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("I%2", "Input channel").arg(2), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("I%3", "Input channel").arg(3), SlotSpec::Input, SlotSpec::Left, 0.0f);
    });
}

void Scope::setParameters(QMap<QString, QString> parameters)
{
    for (int c = 0; c < channels; ++c) {
        channelEnable[c] = parameterFlag(parameters, channelKey("channelEnable", c));
        triggerPoint[c] = readInt(parameters, channelKey("triggerPoint", c));
        scaleYdialValue[c] = readInt(parameters, channelKey("scaleYdialValue", c));
        positionYsliderValue[c] = readInt(parameters, channelKey("positionYsliderValue", c));
        trigger[c] = readInt(parameters, channelKey("trigger", c));
        triggerSliderValue[c] = readInt(parameters, channelKey("triggerSliderValue", c));
        paramsShown[c] = parameterFlag(parameters, channelKey("paramsShown", c));
        // Derived values are rebuilt here because parameters() saves only the slider values.
        positionY[c] = static_cast<float>(positionYsliderValue[c] * 0.1);
        triggerLevel[c] = static_cast<float>(triggerSliderValue[c] * 0.1);
        updateScaleY(c);
    }
    timeScaleDialValue = readInt(parameters, QStringLiteral("timeScaleDialValue"));
    updateTimeBase();
    timeShown = parameterFlag(parameters, QStringLiteral("timeShown"));
}

QMap<QString, QString> Scope::parameters() const
{
    QMap<QString, QString> map;
    for (int c = 0; c < channels; ++c) {
        map.insert(channelKey("channelEnable", c), QString::number(int(channelEnable[c].load())));
        map.insert(channelKey("triggerPoint", c), QString::number(triggerPoint[c].load()));
        map.insert(channelKey("scaleYdialValue", c), QString::number(scaleYdialValue[c].load()));
        map.insert(channelKey("positionYsliderValue", c), QString::number(positionYsliderValue[c].load()));
        map.insert(channelKey("trigger", c), QString::number(trigger[c].load()));
        map.insert(channelKey("triggerSliderValue", c), QString::number(triggerSliderValue[c].load()));
        map.insert(channelKey("paramsShown", c), QString::number(int(paramsShown[c].load())));
    }
    map.insert(QStringLiteral("timeScaleDialValue"), QString::number(timeScaleDialValue.load()));
    map.insert(QStringLiteral("timeShown"), QString::number(int(timeShown.load())));
    return map;
}

void Scope::reset()
{
    // The next readInputs takes its own time as the last sample, so the first interval is 0.
    m_sampledBefore = false;
    for (auto& buffer : buffers)
        buffer.fill(PlotPoint());
}

void Scope::readInputs()
{
    const std::chrono::nanoseconds now = m_clock.now();
    if (!m_sampledBefore) {
        m_lastSample = now;
        m_sampledBefore = true;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_lastSample).count();
    // Clamped so that a long pause cannot overflow the stored interval.
    const int interval = static_cast<int>(std::min<long long>(elapsed, std::numeric_limits<int>::max()));
    // A tenth of a division: at 100 ms per division, a sample is stored once 10 ms have passed;
    // otherwise the time keeps adding up into the next interval.
    const bool store = elapsed >= static_cast<long long>(msPerDivision.load() / 10);
    if (store)
        m_lastSample = now;
    for (int c = 0; c < channels; ++c)
        sampleChannel(c, store, interval);
}

void Scope::sampleChannel(int channel, bool store, int interval)
{
    const float value = SlotAccess::value(*this, channel);
    const int mode = trigger[channel];
    if (mode == 0) {
        // -1 marks a free-running record, which triggerStart passes on to the drawing.
        triggerPoint[channel] = -1;
    } else {
        // The level and position are counted in divisions; with level 1.5, position 0.5 and scale
        // 2, the threshold is 2.0 input units.
        const float threshold = (triggerLevel[channel] - positionY[channel]) * scaleY[channel];
        // The newest stored value and the current input are compared; when the trigger fires, the
        // record is emptied and the trigger point restarts at 0.
        if (ScopeScales::triggerFires(mode, buffers[channel].last().value, value, threshold)) {
            buffers[channel].fill(PlotPoint());
            triggerPoint[channel] = 0;
        }
    }
    if (store)
        buffers[channel].push({value, interval, true});
}

int Scope::step()
{
    const StateBase* program = owner();
    // The refresh is posted every fourth step, or on each step in step mode; with no owner, no
    // refresh is posted.
    if (program && (program->stepCount() % 4 == 0 || program->stepMode()))
        postDialogRefresh(*this);
    return 0;
}

void Scope::updateScaleY(int channel)
{
    scaleY[channel] = ScopeScales::scaleY(scaleYdialValue[channel]);
}

void Scope::updateTimeBase()
{
    msPerDivision = ScopeScales::msPerDivision(timeScaleDialValue);
}

void Scope::scaleYDialUp(int channel)
{
    // The dial stays within 0 to ScopeScales::dialMaximum, and each change rebuilds the scale.
    if (scaleYdialValue[channel] < ScopeScales::dialMaximum) {
        ++scaleYdialValue[channel];
        updateScaleY(channel);
    }
}

void Scope::scaleYDialDown(int channel)
{
    // Checking >= 1 keeps the dial from going below 0.
    if (scaleYdialValue[channel] >= 1) {
        --scaleYdialValue[channel];
        updateScaleY(channel);
    }
}

void Scope::timeScaleDialUp()
{
    if (timeScaleDialValue < ScopeScales::dialMaximum) {
        ++timeScaleDialValue;
        updateTimeBase();
        // Only time base changes are announced from here; channel scale changes are announced by
        // ChannelParams.
        emit timescaleChanged();
    }
}

void Scope::timeScaleDialDown()
{
    if (timeScaleDialValue >= 1) {
        --timeScaleDialValue;
        updateTimeBase();
        emit timescaleChanged();
    }
}

QString Scope::scaleYText(int channel) const
{
    // Up to six significant digits, so 0.5 shows as "0.5".
    return QString::number(scaleY[channel].load(), 'g', 6);
}

QString Scope::timeBaseText() const
{
    return ScopeScales::timeBaseText(msPerDivision);
}

int Scope::triggerStart(int channel) const
{
    const int stored = triggerPoint[channel];
    if (stored == -1)
        return -1;
    const int size = buffers[channel].size();
    // The stored point is wrapped into 0 to size - 1; with size 100, a stored 103 gives 3.
    return ((stored % size) + size) % size;
}
