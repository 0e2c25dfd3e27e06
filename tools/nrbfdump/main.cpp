// nrbfdump <file>: prints the root object of an MS-NRBF stream as JSON. On a stream it cannot
// read it prints one line beginning "error:" to stderr and exits with 1.
#include <iostream>

#include "engine/nrbf/NrbfJson.h"
#include "engine/nrbf/NrbfReader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbfdump <file>\n";
        return 2;
    }
    engine::NrbfReadResult result = engine::NrbfReader::ReadFile(argv[1]);
    if (!result.Ok()) {
        std::cerr << "error: " << argv[1] << ": " << result.error.What() << "\n";
        return 1;
    }
    std::cout << engine::NrbfJson::Write(*result.document) << "\n";
    return std::cout.good() ? 0 : 1;
}
