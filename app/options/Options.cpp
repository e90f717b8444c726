/*
 * Builds the options dialog: a fixed-width tree of page names beside an OptionsContent area that
 * shows one page at a time, with Ok, Cancel and Help buttons below. Each page is created here and
 * mapped to its tree item in m_pages. Selecting an item shows the mapped page, and Ok calls apply
 * on every mapped page before accepting. Cancel only rejects, so pages that act at once keep their
 * changes.
 */
#include "app/options/Options.h"

#include "app/options/JoystickOptions.h"
#include "app/options/NetworkingOptions.h"
#include "app/options/OptionsContent.h"
#include "app/options/OptionsContentCaption.h"
#include "app/options/SecurityOptions.h"
#include "app/options/StepmodeOptions.h"
#include "app/options/WorkspaceSizeOptions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

Options::Options(QWidget* parent, StateBase* program)
    : QDialog(parent)
    , m_program(program)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_tree(new QTreeWidget(m_splitter))
    , m_content(new OptionsContent(m_splitter))
{
    setWindowTitle(tr("Options"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_splitter->setChildrenCollapsible(false);
    m_tree->setFixedWidth(150);
    m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_tree->header()->hide();
    m_tree->setRootIsDecorated(true);
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({tr("Options")});
    m_content->setMinimumWidth(398);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_splitter, 1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // A table of text and slot lets one loop create and connect the three buttons.
    const struct
    {
        QString text;
        void (Options::*slot)();
    } rows[] = {
        {tr("Ok"), &Options::okClicked}, {tr("Cancel"), &Options::cancelClicked}, {tr("Help"), &Options::helpClicked}};
    for (const auto& row : rows) {
        auto* button = new QPushButton(row.text, this);
        connect(button, &QPushButton::clicked, this, row.slot);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    addItem(nullptr, tr("Joysticks"), new JoystickOptions(m_content));
    // Workspace has no page of its own; it only groups Size, so selecting it leaves the
    // placeholder showing.
    QTreeWidgetItem* workspace = addItem(nullptr, tr("Workspace"), nullptr);
    addItem(workspace, tr("Size"), new WorkspaceSizeOptions(m_content, m_program));
    addItem(nullptr, tr("Stepmode"), new StepmodeOptions(m_content, m_program));
    addItem(nullptr, tr("Security"), new SecurityOptions(m_content));
    addItem(nullptr, tr("Networking"), new NetworkingOptions(m_content));
    // Sorting orders the items by their translated text, whatever order they were added in.
    m_tree->sortItems(0, Qt::AscendingOrder);
    for (OptionsDialog* page : std::as_const(m_pages))
        page->widget()->hide();
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &Options::selectionChanged);
    setMinimumSize(550, 300);
    // The layout alone would ignore the hidden pages, so the opening size is computed from them.
    resize(openingSize());
}

// The pages are hidden until chosen, so the layout alone leaves them out: the dialog opens
// with room for the largest of them, in whatever language they speak.
QSize Options::openingSize() const
{
    QSize pages;
    for (OptionsDialog* page : std::as_const(m_pages))
        pages = pages.expandedTo(page->widget()->sizeHint());
    // Worked example: pages as large as 300x200 with a 20-pixel caption bar need 300x220. With a
    // content minimum of 398x150, needed becomes 398x220.
    const QSize content = m_content->minimumSizeHint().expandedTo(m_content->minimumSize());
    const QSize needed = content.expandedTo(pages + QSize(0, m_content->captionBar()->sizeHint().height()));
    // Taking the content's minimum out of the layout's total leaves the room for the tree,
    // margins, line and buttons. Putting needed back in gives the size: in the example, a 560x280
    // total becomes 560x350, and it never drops below 550x300.
    return (layout()->totalMinimumSize() - content + needed).expandedTo(minimumSize());
}

QTreeWidgetItem* Options::addItem(QTreeWidgetItem* parent, const QString& text, OptionsDialog* page)
{
    auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_tree, {text});
    // Items without a page get no entry, so lookups for them return null.
    if (page)
        m_pages.insert(item, page);
    return item;
}

QTreeWidgetItem* Options::itemByText(const QString& text) const
{
    const QList<QTreeWidgetItem*> found = m_tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Items are matched by exact text at any depth; the first match wins, and no match gives null.
    return found.isEmpty() ? nullptr : found.first();
}

void Options::selectionChanged()
{
    // Resetting first means an item without a page, or no current item, leaves the placeholder
    // showing.
    m_content->showPlaceholder();
    if (OptionsDialog* page = m_pages.value(m_tree->currentItem(), nullptr))
        m_content->showPage(page);
}

void Options::okClicked()
{
    // QMap keeps its keys in pointer order, so pages are applied in the order of their item
    // addresses, not in tree order.
    for (OptionsDialog* page : std::as_const(m_pages))
        page->apply();
    accept();
}

void Options::cancelClicked()
{
    reject();
}

void Options::helpClicked()
{
}
