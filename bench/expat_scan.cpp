// The floor of reading a course file on the command line: a program that reads the file
// and lets expat (namespace-aware, as the course reader) go through its bytes with no
// handler set, nothing kept. Exits 1 when the file does not read or is not well-formed.
//   expat_scan FILE
#include <expat.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) return 1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size < 0) return 1;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    const bool whole = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!whole) return 1;
    XML_Parser parser = XML_ParserCreateNS("UTF-8", '\x01');
    const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed ? 0 : 1;
}
