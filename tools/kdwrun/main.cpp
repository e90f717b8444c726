// kdwrun FILE.kdw [--cycles N] [--save OUT.kdw] [--paced] [--robot HOST[:PORT]]
//        [--image-port P] [--camera FRAME.jpg]:
// loads a workspace file as the program would, saves it and steps it, without the 20 ms
// pauses unless paced. For tests and diagnosis; --help lists the options.

#include "app/kinds/BlockKinds.h"
#include "tools/kdwrun/WorkspaceRunner.h"

#include <QApplication>
#include <QTextStream>

#include <libxml/parser.h>

int main(int argc, char** argv)
{
    // Before any thread: libxml2 would set itself up in whichever parses first, and two at once leak its mutex.
    xmlInitParser();
    // Blocks paint their icons, which needs a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerBlockKinds();
    QTextStream out(stdout);
    QTextStream err(stderr);
    WorkspaceRunner runner(out, err);
    return runner.run(application.arguments().mid(1));
}
