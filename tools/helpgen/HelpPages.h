#pragma once

#include <QList>
#include <QString>

#include "HelpTexts.h"
#include "LibraryPages.h"

// Writes the help pages of the block library into a folder: a contents page
// ("index.html") and one page per block variant, named after its help context id.
// Hand-written texts, when given, are merged into the pages and copied beside them.
class HelpPages
{
public:
    explicit HelpPages(const QString& folder, const HelpTexts& texts = HelpTexts());

    // False with a message on stderr when a page cannot be written.
    bool write(const QList<LibraryPage>& pages);

    static QString pageName(int helpId);
    // One block variant's page; text is the kind's hand-written description (HTML).
    static QString variantPage(const NodeType& type, const QString& pageTitle, const QString& text = QString());

private:
    bool writeFile(const QString& name, const QByteArray& content) const;
    bool copyOtherFiles() const;
    QString handWrittenPageLinks() const;

    QString m_folder;
    HelpTexts m_texts;
};
