/*
 * Holds one float per slot and passes every incoming value through one of eleven formulas, picked
 * by the transform index and parameters a to d from DataSlot. On input slots, fetch reads the
 * connected ValueSlot source, or the spec default when nothing usable is connected, then
 * transforms and stores the result. setValue does the same for a value pushed in directly. reset
 * stores the default without a transform. text appends the chosen formula with its parameters
 * filled in, and toBool and toInt convert the stored value, which is already transformed.
 */
#include "programs/model/ValueSlot.h"

#include <QStringList>

#include <cfloat>
#include <cmath>

namespace {

// A formula's position in this list is its transform index, and applyTransform's cases use the
// same numbering, so reordering the list changes which formula an index selects.
const QStringList& valueFormulas()
{
    static const QStringList names = {
        QStringLiteral("y=x"),
        QStringLiteral("y=a"),
        QStringLiteral("y=a*x+b"),
        QStringLiteral("y=a/(x+b)+c"),
        QStringLiteral("y=a*(x+b)^c+d"),
        QStringLiteral("y=a*log(x+b)+c"),
        QStringLiteral("y=1/(1+e^(-4b(x-a)))"),
        QStringLiteral("y=a*sin(b*x+c)+d"),
        QStringLiteral("y=a*cos(b*x+c)+d"),
        QStringLiteral("y=a*sin(Pi/180*(b*x+c))+d"),
        QStringLiteral("y=a*cos(Pi/180*(b*x+c))+d"),
    };
    return names;
}

// Formula 6 uses this as its base e, at single precision.
constexpr double singleE = 2.7182817459106445;
// 3.1415926535 / 180, the scale of the degree formulas.
constexpr double degreeScale = 0.017453292519444445;

// Tells a lone parameter letter apart from letters inside a word such as sin, cos or log.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

ValueSlot::ValueSlot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner)
    : DataSlot(canvas, spec, owner), m_value(spec.defaultValue())
{
    setPixmaps(QStringLiteral("value_idle.png"), QStringLiteral("value_accept.png"),
               QStringLiteral("value_reject.png"));
    setTransformNames(valueFormulas());
}

void ValueSlot::reset()
{
    // Unlike fetch, this stores the default without passing it through the formula.
    m_value.store(spec().defaultValue(), std::memory_order_relaxed);
}

void ValueSlot::fetch()
{
    // Output slots keep whatever setValue last wrote.
    if (!isInput())
        return;
    float x = spec().defaultValue();
    if (Slot* source = connectedSource()) {
        // A source that is not a ValueSlot leaves x at the default.
        if (ValueSlot* valueSource = source->toValueSlot())
            x = valueSource->value();
    }
    m_value.store(applyTransform(x), std::memory_order_relaxed);
}

QString ValueSlot::text() const
{
    const QString name = Slot::text();
    // Index 0 (y=x) has no parameters to show, and an out-of-range index falls back to the plain
    // name.
    if (transform() <= 0 || transform() >= transformNames().size())
        return name;
    return name + QLatin1Char('\n') + formulaText();
}

QString ValueSlot::formulaText() const
{
    const QString formula = transformNames().at(transform());
    QString result;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula.at(i);
        // 'a' to 'd' map to 0 to 3. For example, in "y=a*cos(...)" the 'a' between '=' and '*' is
        // replaced by a's value with 6 significant digits, while the 'c' of "cos" is followed by
        // 'o' and is kept.
        const int parameterIndex = c.unicode() - 'a';
        const bool standsAlone = (i == 0 || !isWordCharacter(formula.at(i - 1)))
            && (i + 1 == formula.size() || !isWordCharacter(formula.at(i + 1)));
        if (parameterIndex >= 0 && parameterIndex < 4 && standsAlone)
            result += QString::number(parameter(parameterIndex), 'g', 6);
        else
            result += c;
    }
    return result;
}

ValueSlot* ValueSlot::toValueSlot()
{
    return this;
}

void ValueSlot::setValue(float value)
{
    m_value.store(applyTransform(value), std::memory_order_relaxed);
}

bool ValueSlot::toBool() const
{
    // 0.5 and above reads as true.
    return value() >= 0.5f;
}

int ValueSlot::toInt() const
{
    const double v = value();
    // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double rounded = v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    // Out-of-range values and NaN have no int; they give the nearest bound or 0.
    if (std::isnan(rounded))
        return 0;
    if (rounded >= 2147483647.0)
        return 2147483647;
    if (rounded <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(rounded);
}

float ValueSlot::applyTransform(float x) const
{
    const int formula = transform();
    // The plain formula is by far the most common; it needs no parameters.
    if (formula == 0)
        return x;
    // The parameters are widened to double, so each formula is computed in double and narrowed to
    // float only once, on return.
    const double a = this->a(), b = this->b(), c = this->c(), d = this->d();
    switch (formula) {
    // Formula 1 ignores x entirely.
    case 1: return this->a();
    case 2: return static_cast<float>(a * x + b);
    case 3:
        // Checked in float before dividing. For example, x = -2 and b = 2 return FLT_MAX instead
        // of dividing by zero.
        if (x + this->b() == 0.0f)
            return FLT_MAX;
        return static_cast<float>(a / (x + b) + c);
    case 4:
        // Only a zero base with a negative exponent is caught. A zero base with c of 0 or more
        // goes on to std::pow.
        if (this->c() < 0.0f && x + this->b() == 0.0f)
            return FLT_MAX;
        return static_cast<float>(a * std::pow(x + b, c) + d);
    // std::log gives -infinity for x + b of 0 and NaN for a negative x + b; neither case is
    // guarded.
    case 5: return static_cast<float>(a * std::log(x + b) + c);
    // Logistic curve: at x = a the exponent is 0, so the result is 1/(1+1) = 0.5. b sets how
    // steeply it rises.
    case 6: return static_cast<float>(1.0 / (std::pow(singleE, (x - a) * (b * -4.0)) + 1.0));
    case 7: return static_cast<float>(a * std::sin(b * x + c) + d);
    case 8: return static_cast<float>(a * std::cos(b * x + c) + d);
    // degreeScale turns degrees into radians. For example, b = 1, c = 0 and x = 90 give a*1 + d.
    case 9: return static_cast<float>(a * std::sin((b * x + c) * degreeScale) + d);
    case 10: return static_cast<float>(a * std::cos((b * x + c) * degreeScale) + d);
    // An unknown index passes x through unchanged.
    default: return x;
    }
}
