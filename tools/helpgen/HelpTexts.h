#pragma once

#include <QList>
#include <QString>

class NodeType;

// The hand-written help of one language, in a folder:
//  blocks/<maintype>-<name>.html    what one block kind does, its parameters and its dialog
//                                   (HTML paragraphs, merged into the pages of all its variants);
//  elements/<maintype>-<name>.html  the same for a kind of sequence-chart element;
//  any other file                   copied beside the pages; its .html files are whole pages,
//                                   listed first on the contents page by their titles.
class HelpTexts
{
public:
    // No texts: the pages carry only what the block descriptors say.
    HelpTexts() = default;
    // Read from folder; messages name it as shownFolder when one is given (as typed on the
    // command line), else as folder.
    explicit HelpTexts(const QString& folder, const QString& shownFolder = QString());

    bool isValid() const;
    const QString& folder() const { return m_folder; }
    const QString& shownFolder() const { return m_shownFolder; }

    // The text of the kind of block or chart element that type describes; empty when there is none.
    QString kindText(const NodeType& type) const;
    // The paths of that kind's texts, relative to the folder (more than one is an error of the folder).
    QStringList kindFiles(const NodeType& type) const;

    struct Page
    {
        QString fileName;
        QString title;
    };
    // The hand-written pages, by file name.
    QList<Page> pages() const;
    // Every file to copy beside the generated pages, relative to the folder.
    QStringList otherFiles() const;

private:
    QString m_folder;
    QString m_shownFolder;
};
