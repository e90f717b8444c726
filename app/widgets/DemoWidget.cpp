/*
 * A small frameless, always-on-top tool window that shows one tile for each input the KeyFilter
 * reports as held: first one mouse tile if any button is down or marked as double-clicked, then
 * Shift, Ctrl, Del and Esc, in that order, left to right. It keeps no state of its own beyond the
 * prebuilt tiles; every paint reads the filter's flags again and resizes the window to match.
 * tileCount() and paintTiles() must count the same flags, or the window and its tiles would
 * disagree in width.
 */
#include "app/widgets/DemoWidget.h"

#include "app/widgets/KeyFilter.h"
#include "app/widgets/ShellPictures.h"
#include "programs/engine/ShellServices.h"

#include <QPainter>

// Shown without activation so it never takes focus from the window being used, and excluded from
// quit-on-close so it cannot end the application. It starts with no size; KeyFilter::refresh sizes
// it before showing.
DemoWidget::DemoWidget(KeyFilter* filter)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_filter(filter)
{
    setObjectName(QStringLiteral("demo"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    resize(0, 0);
    // Shift uses a drawn picture; the other three are text tiles with translatable labels.
    m_shiftTile = shellPicture(QStringLiteral("shiftkey.png"));
    m_ctrlTile = textTile(tr("Ctrl"));
    m_delTile = textTile(tr("Del"));
    m_escTile = textTile(tr("Esc"));
}

// The pixmap has the widget's pixel ratio at construction, so the label stays sharp. The border is
// drawn one pixel in from the right and bottom so it lies inside the cellWidth × cellHeight tile.
QPixmap DemoWidget::textTile(const QString& text) const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap tile(QSize(cellWidth, cellHeight) * ratio);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, cellWidth - 1, cellHeight - 1);
    painter.setFont(QFont(applicationFontFamily, 9));
    painter.drawText(QRect(0, 0, cellWidth, cellHeight), Qt::AlignCenter, text);
    return tile;
}

// The mouse counts as one tile whatever buttons it has; for example, left button down with Shift
// and Esc held gives 3.
int DemoWidget::tileCount() const
{
    const bool mouse = m_filter->leftButtonDown() || m_filter->leftDoubleClick() || m_filter->rightButtonDown()
        || m_filter->rightDoubleClick();
    return int(mouse) + int(m_filter->shiftPressed()) + int(m_filter->ctrlPressed()) + int(m_filter->deletePressed())
        + int(m_filter->escapePressed());
}

void DemoWidget::paintEvent(QPaintEvent*)
{
    // Keeps the width at one cell per tile, e.g. 3 tiles give 3 × cellWidth.
    const QSize wanted(tileCount() * cellWidth, cellHeight);
    if (size() != wanted)
        resize(wanted);
    QPainter painter(this);
    paintTiles(painter);
}

void DemoWidget::paintTiles(QPainter& painter)
{
    int x = 0;
    if (m_filter->leftButtonDown() || m_filter->leftDoubleClick() || m_filter->rightButtonDown()
        || m_filter->rightDoubleClick()) {
        paintMouseTile(painter);
        x += cellWidth;
    }
    // Holds references to the member pixmaps; the array order fixes the tile order after the mouse
    // tile.
    const struct
    {
        bool shown;
        const QPixmap& tile;
    } tiles[] = {{m_filter->shiftPressed(), m_shiftTile},
                 {m_filter->ctrlPressed(), m_ctrlTile},
                 {m_filter->deletePressed(), m_delTile},
                 {m_filter->escapePressed(), m_escTile}};
    for (const auto& tile : tiles) {
        if (!tile.shown)
            continue;
        painter.drawPixmap(x, 0, tile.tile);
        x += cellWidth;
    }
}

// The mouse tile is split into three columns of cellWidth / 3: left button, an always empty
// middle, and right button, each buttonHeight tall and one pixel narrower than its column.
void DemoWidget::paintMouseTile(QPainter& painter) const
{
    painter.fillRect(0, 0, cellWidth, cellHeight, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, cellWidth - 1, cellHeight - 1);
    const int third = cellWidth / 3;
    // Held wins over the double-click mark: black when down, red when only marked, no fill
    // otherwise.
    auto cellBrush = [](bool down, bool twice) {
        return down ? QBrush(Qt::black) : twice ? QBrush(Qt::red) : QBrush();
    };
    const QBrush brushes[] = {cellBrush(m_filter->leftButtonDown(), m_filter->leftDoubleClick()), QBrush(),
                              cellBrush(m_filter->rightButtonDown(), m_filter->rightDoubleClick())};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(brushes[i]);
        painter.drawRect(i * third, 0, third - 1, buttonHeight);
    }
}
