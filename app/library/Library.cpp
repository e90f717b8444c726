/*
 * Fills a dock widget's tool box with one category per library page, then the buttons of each
 * page's block kinds, then the sequence control elements, and last a Programs page. Programs are
 * added, renamed and removed by id on that last page. Categories are found by title, so a node
 * type whose page title has no category is left out.
 */
#include "app/library/Library.h"

#include "app/core/ChartSupport.h"
#include "app/library/Category.h"
#include "app/library/LibraryPages.h"
#include "app/library/ToolButton.h"
#include "programs/documents/StateBase.h"
#include "programs/model/NodeType.h"

#include <QButtonGroup>
#include <QToolBox>

Library::Library(QWidget* parent) : QDockWidget(tr("Function block library"), parent), m_toolBox(new QToolBox(this))
{
    setObjectName(QStringLiteral("library"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    setWidget(m_toolBox);
    m_toolBox->setMinimumWidth(190);
    const QList<LibraryPage> pages = libraryPages();
    for (const LibraryPage& page : pages)
        addCategory(tr(page.title));
    for (const LibraryPage& page : pages) {
        for (LibraryPage::DescriptorFunction kind : page.kinds)
            addNodeType(tr(page.title), kind());
    }
    // These elements appear only if a page with the translated title "Sequence control" was
    // created above.
    for (const NodeType& element : ChartSupport::current().chartElementTypes())
        addNodeType(tr("Sequence control"), element);
    // Registers the program step's factory; its buttons are the programs' own.
    ChartSupport::current().programStepType();
    m_programs = addCategory(tr("Programs"));
}

Library::~Library() = default;

Category* Library::addCategory(const QString& title)
{
    // The categories are owned here, while their pages belong to the tool box.
    m_categories.push_back(std::make_unique<Category>(m_toolBox, title, QString()));
    Category* category = m_categories.back().get();
    // Index -1 appends the page at the end.
    m_toolBox->insertItem(-1, category->page(), category->icon(), category->title());
    return category;
}

Category* Library::categoryByTitle(const QString& title) const
{
    for (const auto& category : m_categories) {
        if (category->title() == title)
            return category.get();
    }
    return nullptr;
}

void Library::addNodeType(const QString& pageTitle, const NodeType& type)
{
    Category* category = categoryByTitle(pageTitle);
    if (!category)
        return;
    // One button per subtype, each added with id -1.
    for (unsigned i = 0; i < type.subtypeCount(); ++i)
        category->addButton(type.withSubtype(static_cast<unsigned short>(i)), -1);
}

void Library::addProgram(StateBase* program)
{
    NodeType step = ChartSupport::current().programStepType();
    // The program's id goes into the step's subtype data and also becomes the button id, which
    // lets buttonById find it later.
    step.addSubtypeData(program->id());
    // A program without a caption shows its display name instead.
    const QString caption = program->caption().isEmpty() ? program->displayName() : program->caption();
    step.setSubtypeName(0, caption);
    m_programs->addButton(step, program->id());
}

void Library::removeProgram(int id)
{
    ToolButton* button = m_programs->buttonById(id);
    if (!button)
        return;
    // The button is taken out of the group and then deleted, which also removes it from the page's
    // layout.
    m_programs->buttonGroup()->removeButton(button);
    delete button;
}

void Library::renameProgram(StateBase* program)
{
    ToolButton* button = m_programs->buttonById(program->id());
    if (button)
        button->setText(program->caption().isEmpty() ? program->displayName() : program->caption());
}
