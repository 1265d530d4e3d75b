// Call stacks from the C library's backtrace. Names come from the dynamic symbols that
// backtrace_symbols reads, else from the module's own ELF symbol table (the executable exports
// none of its functions), and are demangled.
#include "engine/base/CallStack.h"

#if defined(__linux__)
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

#if defined(__linux__)
namespace {

std::string Demangle(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : name;
}

// The function symbols of one module file, sorted by address (link-time addresses).
class SymbolTable {
public:
    explicit SymbolTable(const std::string& path) { Load(path); }

    // The symbol whose range holds `address`, or empty.
    std::string Find(uintptr_t address) const {
        auto it = std::upper_bound(symbols_.begin(), symbols_.end(), address,
                                   [](uintptr_t a, const Symbol& s) { return a < s.start; });
        if (it == symbols_.begin()) return {};
        --it;
        if (address >= it->start + std::max<uintptr_t>(it->size, 1)) return {};
        return names_.substr(it->name, names_.find('\0', it->name) - it->name);
    }
    bool Relocatable() const { return relocatable_; }

private:
    struct Symbol {
        uintptr_t start;
        uintptr_t size;
        size_t name;  // offset into names_
    };

    static bool Read(int fd, void* into, size_t size, off_t at) {
        char* out = static_cast<char*>(into);
        while (size > 0) {
            const ssize_t got = pread(fd, out, size, at);
            if (got <= 0) return false;
            out += got;
            at += got;
            size -= static_cast<size_t>(got);
        }
        return true;
    }

    void Load(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        LoadFrom(fd);
        close(fd);
    }

    void LoadFrom(int fd) {
        ElfW(Ehdr) header{};
        if (!Read(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return;
        if (header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shnum == 0) return;
        relocatable_ = header.e_type == ET_DYN;
        std::vector<ElfW(Shdr)> sections(header.e_shnum);
        if (!Read(fd, sections.data(), sections.size() * sizeof(ElfW(Shdr)),
                  static_cast<off_t>(header.e_shoff)))
            return;
        // The full table when the module was not stripped, else the exported one.
        const ElfW(Shdr)* table = nullptr;
        for (const ElfW(Shdr) & section : sections)
            if (section.sh_type == SHT_SYMTAB) table = &section;
        if (table == nullptr)
            for (const ElfW(Shdr) & section : sections)
                if (section.sh_type == SHT_DYNSYM) table = &section;
        if (table == nullptr || table->sh_link >= sections.size() || table->sh_entsize != sizeof(ElfW(Sym)))
            return;
        const ElfW(Shdr)& strings = sections[table->sh_link];
        std::vector<ElfW(Sym)> entries(table->sh_size / sizeof(ElfW(Sym)));
        names_.resize(strings.sh_size);
        if (!Read(fd, entries.data(), entries.size() * sizeof(ElfW(Sym)),
                  static_cast<off_t>(table->sh_offset)) ||
            !Read(fd, names_.data(), names_.size(), static_cast<off_t>(strings.sh_offset))) {
            names_.clear();
            return;
        }
        for (const ElfW(Sym) & entry : entries) {
            if (ELF64_ST_TYPE(entry.st_info) != STT_FUNC || entry.st_value == 0 ||
                entry.st_name >= names_.size())
                continue;
            symbols_.push_back({static_cast<uintptr_t>(entry.st_value), static_cast<uintptr_t>(entry.st_size),
                                entry.st_name});
        }
        std::sort(symbols_.begin(), symbols_.end(),
                  [](const Symbol& a, const Symbol& b) { return a.start < b.start; });
    }

    std::vector<Symbol> symbols_;
    std::string names_;
    bool relocatable_ = false;
};

// Symbol tables are read once per module file; captures may come from any thread.
std::string FromModuleTable(const std::string& module, uintptr_t base, uintptr_t address) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<SymbolTable>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<SymbolTable>& table = tables[module];
    if (!table) table = std::make_unique<SymbolTable>(module);
    return table->Find(table->Relocatable() ? address - base : address);
}

// "module(symbol+0x1f) [0x...]": the symbol, or empty.
std::string SymbolOf(const char* line) {
    const std::string text(line);
    const size_t open = text.find('(');
    const size_t plus = text.find_first_of("+)", open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return {};
    return text.substr(open + 1, plus - open - 1);
}

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

[[gnu::noinline]] std::vector<StackFrame> CallStack::Capture(int skip, int maxFrames) {
    std::vector<StackFrame> frames;
    if (maxFrames <= 0) return frames;
    // The stack starts with this function's own frame, and under the sanitizers with their wrapper of
    // backtrace too: the caller's frame is the one that returns where this call returns.
    constexpr int kAbove = 8;  // room for the frames above the caller's
    std::vector<void*> addresses(static_cast<size_t>(maxFrames + kAbove + std::max(skip, 0)));
    const int count = backtrace(addresses.data(), static_cast<int>(addresses.size()));
    void* const returnsTo = __builtin_return_address(0);
    int caller = 1;
    for (int i = 0; i < std::min(count, kAbove); ++i) {
        if (addresses[static_cast<size_t>(i)] == returnsTo) {
            caller = i;
            break;
        }
    }
    const int drop = caller + std::max(skip, 0);
    if (count <= drop) return frames;
    const int last = std::min(count, drop + maxFrames);
    std::unique_ptr<char*, void (*)(void*)> lines(backtrace_symbols(addresses.data(), count), std::free);
    for (int i = drop; i < last; ++i) {
        StackFrame frame;
        frame.address = reinterpret_cast<uintptr_t>(addresses[static_cast<size_t>(i)]);
        std::string symbol = lines ? SymbolOf(lines.get()[i]) : std::string();
        // A return address points past the call: one byte back lies inside the calling function.
        const uintptr_t inside = frame.address - 1;
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(inside), &info) != 0) {
            const std::string name = info.dli_fname != nullptr ? info.dli_fname : "";
            // The executable itself is reported under the name it was started by, or none.
            const bool program = name.empty() || name == program_invocation_name;
            if (symbol.empty())
                symbol = FromModuleTable(program ? std::string("/proc/self/exe") : name,
                                         reinterpret_cast<uintptr_t>(info.dli_fbase), inside);
            frame.file = FileName(program ? std::string(program_invocation_name) : name);
        }
        if (!symbol.empty()) frame.function = Demangle(symbol);
        frames.push_back(std::move(frame));
    }
    return frames;
}

#else

std::vector<StackFrame> CallStack::Capture(int, int) {
    return {};
}

#endif

}  // namespace engine
