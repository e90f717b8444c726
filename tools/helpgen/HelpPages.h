#pragma once

#include <QList>
#include <QString>

#include "app/library/LibraryPages.h"
#include "tools/helpgen/HelpTexts.h"

// Writes the help pages of the block library into a folder: a contents page
// ("index.html") and one page per block variant, named after its help context id.
// Hand-written texts, when given, are merged into the pages and copied beside them.
class HelpPages
{
public:
    // Messages name the folder as shownFolder when one is given (as typed on the command line),
    // else as folder.
    explicit HelpPages(const QString& folder, const HelpTexts& texts = HelpTexts(),
                       const QString& shownFolder = QString());

    // The library's pages, with the sequence-chart elements (the start and synchronisation
    // elements) beside the exit blocks on "Sequence control" and the program step on
    // "Programs", as the library shows them. False with a message on stderr when a page
    // cannot be written.
    bool write(const QList<LibraryPage>& pages, const QList<NodeType>& chartElements = {},
               const QList<NodeType>& programSteps = {});

    static QString pageName(int helpId);
    // One block or element variant's page; text is the kind's hand-written description (HTML).
    static QString variantPage(const NodeType& type, const QString& pageTitle, const QString& text = QString());
    // The variant's name; the program step, which takes its program's name, has none of its own.
    static QString variantTitle(const NodeType& type);

private:
    // Writes the pages of the kinds of one library page; appends its section to contents.
    bool writeSection(const QString& pageTitle, const QList<NodeType>& kinds, QString& contents) const;
    // Writes the pages of every variant of type; appends their links to contents.
    bool writeKind(const NodeType& type, const QString& pageTitle, QString& contents) const;
    bool writeFile(const QString& name, const QByteArray& content) const;
    bool copyOtherFiles() const;
    QString handWrittenPageLinks() const;

    QString m_folder;
    QString m_shownFolder;
    HelpTexts m_texts;
};
