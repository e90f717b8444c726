/*
 * Builds the status bar's four labels and refreshes them on a timer from shared counters: the
 * frame size, the program rate, a moving average of the image rate, and the serial-line rate.
 */
#include "robot/link/widgets/FrequencyDisplay.h"

#include "programs/engine/StateProcessor.h"
#include "robot/link/ComCenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>

namespace {

// The image-rate samples outlive every display, as the process's history.
float imageRateSamples[FrequencyDisplay::samples] = {};
// Index of the next sample to overwrite in the circular buffer. It is shared by every display, so
// two displays each add a sample per tick.
int sampleIndex = 0;

} // namespace

FrequencyDisplay::FrequencyDisplay(QWidget* parent) : QWidget(parent), timer(new QTimer(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    jpegSize = new QLabel(QStringLiteral("0kB"), this);
    jpegSize->setToolTip(tr("Size of transmitted JPEG-image."));
    programRateLabel = new QLabel(QStringLiteral("0"), this);
    programRateLabel->setToolTip(tr("Program processing frequency in Hertz."));
    imageRateLabel = new QLabel(QStringLiteral("0"), this);
    imageRateLabel->setToolTip(tr("Image processing frequency in Hertz."));
    serialLineRateLabel = new QLabel(QStringLiteral("0"), this);
    serialLineRateLabel->setToolTip(tr("Serial line update frequency in Hertz."));
    layout->addWidget(jpegSize);
    layout->addSpacerItem(new QSpacerItem(10, 1));
    layout->addWidget(programRateLabel);
    layout->addSpacerItem(new QSpacerItem(10, 1));
    layout->addWidget(imageRateLabel);
    layout->addSpacerItem(new QSpacerItem(10, 1));
    layout->addWidget(serialLineRateLabel);
    connect(timer, &QTimer::timeout, this, &FrequencyDisplay::timer_timeout);
    timer->start(refreshMs);
}

void FrequencyDisplay::timer_timeout()
{
    // Overwrites the oldest of five samples; until five ticks have passed, the start-up zeros pull
    // the mean down, so a first sample of 50 shows as 10.
    imageRateSamples[sampleIndex] = static_cast<float>(imageRate.load());
    sampleIndex = (sampleIndex + 1) % samples;
    float sum = 0.0f;
    for (float sample : imageRateSamples)
        sum += sample;
    const float average = sum / samples;
    // Integer division by 1000, so 1999 bytes show as 1kB.
    jpegSize->setText(QString::number(lastImageSize.load() / 1000) + QStringLiteral("kB"));
    programRateLabel->setText(QString::number(static_cast<unsigned>(programRate.load())));
    // Truncated, so an average of 24.8 shows as 24.
    imageRateLabel->setText(QString::number(static_cast<int>(average)));
    serialLineRateLabel->setText(QString::number(serialLineRate.load()));
}
