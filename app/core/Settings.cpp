#include "app/core/Settings.h"

#include "app/core/AppGlobals.h"
#include "app/core/FileHistory.h"
#include "platform/FileOpening.h"
#include "platform/LogCategories.h"
#include "platform/XmlAccess.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"
#include "robot/link/ComCenter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <libxml/parser.h>

QString language;
int canvasWidth = 2000;
int canvasHeight = 2000;
int defaultStepMode = 1;
int windowWidth = 800;
int windowHeight = 600;
int windowX = 0;
int windowY = 0;
int splitPosition = 0;
bool windowMaximized = false;
bool demoMode = false;

QString languageCode(const QString& name)
{
    return name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0);
}

namespace {

QString nodeName(xmlNode* node)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name));
}

// Takes the attribute only when it is a decimal number.
void readNumber(xmlNode* node, const char* name, int& target)
{
    bool ok = false;
    const int value = attributeText(node, name).toInt(&ok, 10);
    if (ok)
        target = value;
}

void readFlag(xmlNode* node, const char* name, bool& target)
{
    bool ok = false;
    const int value = attributeText(node, name).toInt(&ok, 10);
    if (ok)
        target = value != 0;
}

// A malformed size keeps the default; others are clamped to what a canvas may be.
void readCanvasSide(xmlNode* node, const char* name, int& target)
{
    bool ok = false;
    const int value = attributeText(node, name).toInt(&ok, 10);
    if (ok)
        target = qBound(minimumCanvasSize, value, maximumCanvasSize);
}

void readLanguage(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    language = content ? QString::fromUtf8(reinterpret_cast<const char*>(content)) : QString();
    xmlFree(content);
    qCDebug(lcShell) << "Language:" << language;
}

void readAddressHistory(xmlNode* node, ComCenter& robot)
{
    for (int n = 0;; ++n) {
        const QString address = attributeText(node, QStringLiteral("i%1").arg(n));
        if (address.isEmpty())
            break;
        robot.addHostname(address);
    }
}

void readFileHistory(xmlNode* node, FileHistory& history)
{
    const QString folder = attributeText(node, "dir");
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    for (int n = 0;; ++n) {
        const QString fileName = attributeText(node, QStringLiteral("i%1").arg(n));
        if (fileName.isEmpty())
            break;
        const int kind = attributeText(node, QStringLiteral("t%1").arg(n)).toInt();
        history.add(fileName, kind);
    }
}

void readElement(xmlNode* node, ComCenter& robot, FileHistory& history)
{
    const QString name = nodeName(node);
    if (name == QLatin1String("Language")) {
        readLanguage(node);
    } else if (name == QLatin1String("CanvasSize")) {
        readCanvasSide(node, "x", canvasWidth);
        readCanvasSide(node, "y", canvasHeight);
    } else if (name == QLatin1String("MainwindowSettings")) {
        readNumber(node, "sizex", windowWidth);
        readNumber(node, "sizey", windowHeight);
        readNumber(node, "split", splitPosition);
        readNumber(node, "posx", windowX);
        readNumber(node, "posy", windowY);
        readFlag(node, "maximized", windowMaximized);
        readFlag(node, "demomode", demoMode);
    } else if (name == QLatin1String("iphistory")) {
        readAddressHistory(node, robot);
    } else if (name == QLatin1String("filehistory")) {
        readFileHistory(node, history);
    }
}

// What the user is told about the read, put in words only when shown: the catalogue of the
// user's language is installed after the settings, which name the language, are read.
enum class Notice { None, Unreadable, DamagedKept, DamagedLost };
Notice notice = Notice::None;
QString noticeFile; // the file that could not be read, or where the damaged one is kept
QString noticeReason; // why it could not be read

// Keeps the bytes of a damaged settings file beside it, since the exit writes the
// defaults over it.
QString keepDamagedFile(const QByteArray& bytes)
{
    const QString kept = settingsPath + QStringLiteral(".bad");
    QSaveFile file(kept);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << "cannot keep the damaged settings as" << kept << ":" << file.errorString();
        return QString();
    }
    return kept;
}

void noticeDamagedFile(const QByteArray& bytes)
{
    noticeFile = keepDamagedFile(bytes);
    notice = noticeFile.isEmpty() ? Notice::DamagedLost : Notice::DamagedKept;
}

// A file under the user's home folder as "~/…", short enough for the status bar.
QString shownPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return QDir::toNativeSeparators(path);
}

void readSettingsFile(ComCenter& robot, FileHistory& history)
{
    QByteArray bytes;
    QString reason;
    // Only a regular file of a sane size: a FIFO would stop the start here for ever.
    if (!FileOpening::readRegularFile(settingsPath, FileOpening::documentSizeLimit, bytes, reason)) {
        notice = Notice::Unreadable;
        noticeFile = settingsPath;
        noticeReason = reason;
        return;
    }
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    // A text whose parse would freeze the start (thousands of attributes) counts as damaged.
    QString refusal;
    xmlDocPtr document = bytes.isEmpty() ? nullptr : parseDocumentText(context, bytes, refusal);
    // What recovery could not read is lost at the exit: the file is kept and the user told.
    if (!document || context->lastError.level >= XML_ERR_ERROR)
        noticeDamagedFile(bytes);
    if (!document) {
        xmlFreeParserCtxt(context);
        return;
    }
    xmlNode* root = xmlDocGetRootElement(document);
    for (xmlNode* child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            readElement(child, robot, history);
    }
    xmlFreeParserCtxt(context);
    xmlFreeDoc(document);
}

xmlNode* addChild(xmlNode* root, const char* name)
{
    return xmlNewChild(root, nullptr, reinterpret_cast<const xmlChar*>(name), nullptr);
}

} // namespace

void initSettingsPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        return;
    const QString folder = base + QStringLiteral("/KelmarisView");
    QDir().mkpath(folder);
    settingsPath = folder + QStringLiteral("/drasvel.ini");
}

void setDefaultSettings()
{
    canvasWidth = 2000;
    canvasHeight = 2000;
    defaultStepMode = 1;
    windowWidth = 800;
    windowHeight = 600;
    windowX = 0;
    windowY = 0;
    windowMaximized = false;
    demoMode = false;
}

void readSettings(ComCenter& robot, FileHistory& history)
{
    setDefaultSettings();
    notice = Notice::None;
    if (!settingsPath.isEmpty() && QFileInfo::exists(settingsPath))
        readSettingsFile(robot, history);
    if (robot.hostnameList().isEmpty())
        robot.addHostname(QString::fromLatin1(defaultRobotAddress));
}

QString settingsNotice()
{
    switch (notice) {
    case Notice::None: return QString();
    case Notice::Unreadable:
        // The file first, as for a damaged one; the reason was put in words before the
        // user's catalogue was installed.
        //: %1: the settings file, as ~/.config/KelmarisView/drasvel.ini %2: why it could not be read
        return QCoreApplication::translate("Settings", "%1 could not be read (%2); defaults are used.")
            .arg(shownPath(noticeFile), FileOpening::reasonInInterfaceLanguage(noticeReason));
    case Notice::DamagedKept:
        // The file first: a narrow window cuts the end of a status bar message.
        //: %1: the file the damaged settings are kept in, as ~/.config/KelmarisView/drasvel.ini.bad
        return QCoreApplication::translate("Settings", "%1 keeps the damaged settings; defaults are used.")
            .arg(shownPath(noticeFile));
    case Notice::DamagedLost:
        return QCoreApplication::translate("Settings", "The settings were damaged; defaults are used.");
    }
    return QString();
}

bool writeSettings(const ComCenter& robot, const FileHistory& history, SettingsFailureReport report)
{
    xmlDocPtr document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Settings"));
    xmlDocSetRootElement(document, root);
    xmlNodeAddContent(addChild(root, "Language"), reinterpret_cast<const xmlChar*>(language.toUtf8().constData()));
    xmlNode* canvas = addChild(root, "CanvasSize");
    writeAttribute(canvas, "x", canvasWidth);
    writeAttribute(canvas, "y", canvasHeight);
    xmlNode* window = addChild(root, "MainwindowSettings");
    writeAttribute(window, "sizex", windowWidth);
    writeAttribute(window, "sizey", windowHeight);
    writeAttribute(window, "posx", windowX);
    writeAttribute(window, "posy", windowY);
    writeAttribute(window, "split", splitPosition);
    writeAttribute(window, "maximized", windowMaximized ? 1 : 0);
    writeAttribute(window, "demomode", demoMode ? 1 : 0);
    xmlNode* addresses = addChild(root, "iphistory");
    // One attribute an address: the most recent ones that a later start will still read.
    const QStringList hosts = robot.hostnameList().mid(0, maximumAttributes);
    for (int k = 0; k < hosts.size(); ++k)
        writeAttribute(addresses, QStringLiteral("i%1").arg(k).toUtf8().constData(), hosts.at(hosts.size() - 1 - k));
    xmlNode* files = addChild(root, "filehistory");
    writeAttribute(files, "dir", QDir::currentPath());
    for (int k = 0; k < history.count(); ++k) {
        const FileHistory::Entry entry = history.at(history.count() - 1 - k);
        writeAttribute(files, QStringLiteral("i%1").arg(k).toUtf8().constData(), entry.first);
        writeAttribute(files, QStringLiteral("t%1").arg(k).toUtf8().constData(), static_cast<long long>(entry.second));
    }
    QString reason;
    const bool written = WorkspaceFile::write(document, settingsPath, reason);
    xmlFreeDoc(document);
    if (!written) {
        //: %1: the settings file %2: why it could not be written
        const QString text = QCoreApplication::translate("QObject", "Could not write application settings to %1: %2.")
                                 .arg(settingsPath, reason);
        // A termination request must end the program: no box waits for an answer then.
        if (report == SettingsFailureReport::StandardError)
            qWarning().noquote() << text;
        else
            ShellServices::current().messageBox(nullptr, ShellServices::Warning,
                                                QCoreApplication::translate("QObject", "Error saving settings"), text);
    }
    return written;
}
