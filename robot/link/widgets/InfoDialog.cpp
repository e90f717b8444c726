/*
 * Builds a one-label dialog from the robot information the link holds at construction; the text is
 * not refreshed afterwards.
 */
#include "robot/link/widgets/InfoDialog.h"

#include "kelmariscom/KelmarisCom.h"
#include "robot/link/ComCenter.h"

#include <QGridLayout>
#include <QLabel>

const char* const InfoDialog::notAvailableText =
    "iod: 411\ncamd: 411\nserd: 411\ncom: 411\nhardware: 1\n\nInfo on camera not available.";

namespace {
// The caption the shell gives its windows.
QString caption()
{
    // QChar 0x00AE is the registered sign.
    return QStringLiteral("KELMARIS") + QChar(0x00AE) + QStringLiteral(" View");
}
} // namespace

InfoDialog::InfoDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption());
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    // fromLatin1 reads the link's bytes as Latin-1, up to the first null byte.
    QString info = QString::fromLatin1(robotLink().kelmarisInfo().text.c_str());
    // Only an exact match is replaced; any other text is shown as received.
    if (info == QLatin1String("not available"))
        info = QString::fromLatin1(notAvailableText);
    label = new QLabel(info, this);
    layout->addWidget(label, 0, 0);
    setMinimumSize(300, 200);
}

QString InfoDialog::text() const
{
    return label->text();
}
