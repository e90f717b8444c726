// The main of the test programs that parse XML on several threads.
#include <gtest/gtest.h>
#include <libxml/parser.h>

int main(int argc, char** argv)
{
    // Before any thread: libxml2 would set itself up in whichever parses first, and two at once leak its mutex.
    xmlInitParser();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
