// A shared library loaded when it is first needed instead of with the program: a run that never
// opens a window, a font, an audio device, an HTTP connection or a PostgreSQL store never loads
// SDL2, SDL2_ttf, libcurl or libpq, nor the dozens of libraries those bring, and does
// not pay their loading and symbol binding at every start.
//
// Each library has a table of the functions its users call (SdlLibrary, TtfLibrary,
// CurlLibrary; the server's PqLibrary): a LibraryTable with `kName` (the name
// said in errors), `kFile` (the soname) and `Bind(SharedLibrary&)`, which finds each function.
// LoadOnce<Table>() loads it on the first call, from any thread, once; the library then stays
// loaded for the rest of the process.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
  public:
    // Loads `file` (RTLD_LAZY: a function is bound when first called, as for a library linked
    // into the program; RTLD_LOCAL); Ok() is false and Error() says why when it cannot.
    SharedLibrary(std::string name, const char* file);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Ok() const { return error_.empty(); }
    // "cannot load <name>: <the loader's reason>" or "<name> has no <function>" (the first one
    // missing); empty when loaded with every function found.
    const std::string& Error() const { return error_; }

    // Sets oFunction to the library's function `symbol`, nullptr (and the error) when missing.
    template <class F>
    void Find(const char* symbol, F& oFunction) {
        oFunction = reinterpret_cast<F>(Symbol(symbol));
    }

  private:
    void* Symbol(const char* symbol);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

// The table of Table's library with every function found, or nullptr with the reason in oWhy
// (when given). The library is loaded on the first call only; later calls answer the same.
template <class Table>
const Table* LoadOnce(std::string* oWhy) {
    struct Loaded {
        Table table;
        std::string why;
    };
    static const Loaded loaded = [] {
        Loaded l;
        SharedLibrary library(Table::kName, Table::kFile);
        if (library.Ok()) {
            l.table.Bind(library);
        }
        l.why = library.Error();
        return l;
    }();
    if (!loaded.why.empty()) {
        if (oWhy != nullptr) {
            *oWhy = loaded.why;
        }
        return nullptr;
    }
    return &loaded.table;
}

// The base of a library's table: Table::Get() loads it once (LoadOnce), Table::Loaded() gives it
// to what exists only once it was loaded (a window, a font, an open device, a handle it made).
template <class Table>
struct LibraryTable {
    static const Table* Get(std::string* oWhy) { return LoadOnce<Table>(oWhy); }
    static const Table& Loaded() { return *Get(nullptr); }
};

}  // namespace engine
