/*
 * Finds the program a chart element refers to. Each stored name is first tried against the
 * documents already open in the chart's manager, then the files are parsed from disk, and a parsed
 * program is loaded through the shell services. On a failure the user is asked for another file,
 * and this loops until a program binds, the user cancels, or a file has no root. parse holds one
 * document at a time in m_document, leaving why a file failed in m_readError or m_parseError for
 * the question. The parser context made in the constructor and the last document are freed in the
 * destructor.
 */
#include "programs/charts/ProgramReference.h"

#include "platform/FileOpening.h"
#include "platform/TextExcerpt.h"
#include "platform/XmlAccess.h"
#include "programs/charts/StateChart.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

ProgramReference::ProgramReference(StateChart* chart, const QString& absoluteFile, const QString& relativeFile)
    : m_chart(chart), m_absoluteFile(absoluteFile), m_relativeFile(relativeFile), m_parser(xmlNewParserCtxt())
{
}

ProgramReference::~ProgramReference()
{
    if (m_document)
        xmlFreeDoc(m_document);
    if (m_parser)
        xmlFreeParserCtxt(m_parser);
}

State* ProgramReference::resolve()
{
    // Without a chart, a manager or a parser context nothing can be looked up or read.
    if (!m_chart || !m_chart->manager() || !m_parser)
        return nullptr;
    QString name = m_relativeFile;
    // First the relative name as stored, then that name resolved against the chart's folder:
    // "prog.kdw" with a chart in /work becomes /work/prog.kdw. name keeps the resolved path, which
    // is the first file parsed below.
    for (const QString& candidate : {name, QDir::cleanPath(QDir(chartFolder()).absoluteFilePath(name))}) {
        name = candidate;
        if (useOpenProgram(name) != Open::NotOpen)
            return m_program; // null after an open chart's message
    }
    // Only the first missing file falls back to the stored absolute path; any later miss asks the
    // user.
    bool firstMiss = true;
    for (;;) {
        QString reason;
        const Parse result = parse(name);
        // A document without a root element ends resolution with no message or question.
        if (result == Parse::NoRoot)
            return nullptr;
        if (result == Parse::Missing && firstMiss) {
            firstMiss = false;
            // With no absolute path to try, the chart's message is shown and resolution ends
            // without a question.
            if (m_absoluteFile.isEmpty()) {
                showLoadError(unreadableText(name));
                return nullptr;
            }
            // The stored absolute path is checked against open documents before it too is parsed
            // on the next pass.
            name = QFileInfo(m_absoluteFile).absoluteFilePath();
            if (useOpenProgram(name) != Open::NotOpen)
                return m_program;
            continue;
        }
        // A file still missing is asked for with why it could not be read; a faulty one
        // with its parse error.
        if (result == Parse::Missing)
            reason = m_readError;
        else if (result == Parse::Faulty)
            reason = m_parseError;
        else if (loadParsed(name, reason))
            return m_program;
        // askAlternative returns a null string when the user declines, which ends resolution with
        // null.
        name = askAlternative(name, reason);
        if (name.isNull())
            return nullptr;
        // An open chart under the chosen name has shown its message; its file is parsed
        // next and gives the question again.
        if (useOpenProgram(name) == Open::Bound)
            return m_program;
    }
}

QString ProgramReference::chartFolder() const
{
    // Pasted and restored elements resolve against their chart, not the current folder.
    if (m_chart->hasFileName())
        return QFileInfo(m_chart->fileName()).absolutePath();
    return QDir::currentPath();
}

ProgramReference::Open ProgramReference::useOpenProgram(const QString& name)
{
    StateBase* open = m_chart->manager()->stateByFileName(name);
    if (!open)
        return Open::NotOpen;
    // Only an open State binds; any other open document under that name is refused with a message.
    if (auto* program = qobject_cast<State*>(open)) {
        m_program = program;
        return Open::Bound;
    }
    //: %1:statechartname %2:filename
    showLoadError(tr("Error loading %1.\nThe file name %2 is referencing a currently opened statechart.")
                      .arg(m_chart->displayName(), shownName(name)));
    return Open::Chart;
}

QString ProgramReference::askAlternative(const QString& name, const QString& reason)
{
    enum { Cancel, Alternative };
    ShellServices& shell = ShellServices::current();
    const QString cancel = tr("Cancel");
    //: Alternativer Zustand...
    const QString alternative = tr("Alternative state...");
    const int answer = shell.choiceBox(
        mainWindow(), ShellServices::Critical, tr("Error"),
        tr("Error on loading the state %1:\n%2\nCancel or choose an alternative state.").arg(shownName(name), reason),
        {cancel, alternative}, Cancel, Cancel);
    // Any answer other than the second button counts as cancel. The dialog offers .kdw files.
    if (answer != Alternative)
        return QString();
    return shell.openFileName(mainWindow(), QString(), QString(), QStringLiteral("*.kdw"));
}

QString ProgramReference::shownName(const QString& name)
{
    return pathExcerpt(name);
}

QWidget* ProgramReference::mainWindow()
{
    return qobject_cast<QWidget*>(ShellServices::current().mainWindow());
}

ProgramReference::Parse ProgramReference::parse(const QString& name)
{
    // The previous document is freed first, so only one is ever held.
    if (m_document)
        xmlFreeDoc(m_document);
    m_document = nullptr;
    m_readError.clear();
    QByteArray bytes;
    if (!FileOpening::readRegularFile(name, FileOpening::documentSizeLimit, bytes, m_readError))
        return Parse::Missing;
    // An empty file is treated as missing, with the generic message as its reason.
    if (bytes.isEmpty()) {
        m_readError = QCoreApplication::translate("QObject", "Could not load file!");
        return Parse::Missing;
    }
    // The context's last error is cleared so that an earlier file's error is not read as this
    // file's.
    xmlCtxtResetLastError(m_parser);
    QString refusal;
    m_document = parseDocumentText(m_parser, bytes, refusal);
    if (!m_document) {
        // parseDocumentText's own refusal text is used when it gives one, otherwise the generic
        // message.
        m_readError = refusal.isEmpty() ? QCoreApplication::translate("QObject", "Could not load file!") : refusal;
        return Parse::Missing;
    }
    const xmlError& error = m_parser->lastError;
    // A document came back, but the parser recorded an error at some level, warnings included. The
    // file is reported as faulty with the parser's message.
    if (error.level != XML_ERR_NONE) {
        //: Fehler: %1
        m_parseError = tr("Error parsing file.\nError: %1").arg(WorkspaceFile::parserMessage(m_parser));
        return Parse::Faulty;
    }
    return xmlDocGetRootElement(m_document) ? Parse::Document : Parse::NoRoot;
}

bool ProgramReference::loadParsed(const QString& name, QString& reason)
{
    xmlNode* root = xmlDocGetRootElement(m_document);
    // The root must carry type="state"; a chart or any other model is refused with a reason.
    if (attributeText(root, "type") != QLatin1String("state")) {
        reason = tr("File does not contain a state.");
        return false;
    }
    StateBase* loaded = ShellServices::current().loadModel(*m_chart->manager(), name, root, shownName(name));
    // A loaded model that is not a State leaves m_program null and gives the generic reason.
    m_program = qobject_cast<State*>(loaded);
    if (m_program)
        return true;
    reason = tr("Error while loading state.");
    return false;
}

QString ProgramReference::unreadableText(const QString& name) const
{
    // The stored name is empty only when the element names no program at all.
    if (m_relativeFile.isEmpty()) {
        //: %1:statechartname
        return tr("Error loading %1.\nEmpty filename found.").arg(m_chart->displayName());
    }
    //: %1:statechartname %2:filename %3:why it could not be read
    return tr("Error loading %1.\nThe program file %2 could not be read: %3")
        .arg(m_chart->displayName(), shownName(name), m_readError);
}

void ProgramReference::showLoadError(const QString& text) const
{
    ShellServices::current().messageBox(mainWindow(), ShellServices::Critical, applicationTitle, text);
}
