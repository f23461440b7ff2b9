"""Checks the hardening of an executable from its own headers, one line per flag, exit 1 if any is missing.

    binary_hardening.py elf PROGRAM [--fortified]   a Linux executable (with its symbol table)
    binary_hardening.py elf MODULE --module ENTRY   a Linux shared module (with its symbol table)
    binary_hardening.py pe PROGRAM.exe              a Windows executable (with its symbol table)

ELF: PIE (a module: position-independent code, no text relocations), full RELRO (GNU_RELRO and bind-now), a stack that is not executable, the stack protector (an
import of __stack_chk_fail), control-flow protection (main, a module's ENTRY, opens with endbr64) and, with --fortified,
fortified libc calls (an import of some __*_chk). PE: ASLR and DEP in DllCharacteristics, no section
both writable and executable, the stack protector linked in, and imports of system DLLs only.
Standard library only."""

import struct
import sys

PT_DYNAMIC, PT_GNU_STACK, PT_GNU_RELRO = 2, 0x6474E551, 0x6474E552
PF_X = 1
DT_NULL, DT_TEXTREL, DT_FLAGS, DT_FLAGS_1 = 0, 22, 30, 0x6FFFFFFB
DF_TEXTREL, DF_BIND_NOW, DF_1_NOW, DF_1_PIE = 0x4, 0x8, 0x1, 0x08000000
SHT_SYMTAB, SHT_DYNSYM = 2, 11
ET_DYN = 3
ENDBR64 = bytes.fromhex("f30f1efa")

IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE = 0x0040
IMAGE_DLLCHARACTERISTICS_NX_COMPAT = 0x0100
IMAGE_SCN_MEM_EXECUTE, IMAGE_SCN_MEM_WRITE = 0x20000000, 0x80000000
# What every Windows has; a DLL of a compiler runtime (libssp-0.dll, libstdc++-6.dll...) is not among them.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "shell32.dll",
               "user32.dll"}


class Elf:
    """The parts of a little-endian ELF64 file the checks read."""

    def __init__(self, data):
        if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
            raise ValueError("not a little-endian ELF64 file")
        self.data = data
        (self.type, _, _, self.entry, phoff, shoff, _, _, phentsize, phnum, shentsize, shnum,
         _) = struct.unpack_from("<HHIQQQIHHHHHH", data, 16)
        self.segments = [struct.unpack_from("<IIQQQQQQ", data, phoff + i * phentsize) for i in range(phnum)]
        self.sections = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]

    def segment(self, kind):
        return next((s for s in self.segments if s[0] == kind), None)

    def dynamic(self):
        """{tag: value} of the dynamic section."""
        found = {}
        dyn = self.segment(PT_DYNAMIC)
        if dyn is None:
            return found
        for offset in range(dyn[2], dyn[2] + dyn[5], 16):
            tag, value = struct.unpack_from("<qQ", self.data, offset)
            if tag == DT_NULL:
                break
            found[tag] = value
        return found

    def symbols(self, table):
        """(name, value, section index) of each symbol in the SHT_SYMTAB or SHT_DYNSYM table."""
        for kind, _, _, _, offset, size, link, _, _, entsize in self.sections_of(table):
            strings = self.sections[link]
            for at in range(offset, offset + size, entsize):
                name, _, _, shndx, value, _ = struct.unpack_from("<IBBHQQ", self.data, at)
                yield self.string(strings[4] + name), value, shndx

    def sections_of(self, kind):
        return [s for s in self.sections if s[1] == kind]

    def string(self, offset):
        return self.data[offset:self.data.index(b"\0", offset)].decode()

    def file_offset(self, address):
        for _, _, offset, vaddr, _, filesz, _, _ in self.segments:
            if vaddr <= address < vaddr + filesz:
                return offset + address - vaddr
        raise ValueError(f"address {address:#x} is in no segment")


def elf_checks(data, fortified, module_entry=None):
    elf = Elf(data)
    dynamic = elf.dynamic()
    flags, flags_1 = dynamic.get(DT_FLAGS, 0), dynamic.get(DT_FLAGS_1, 0)
    stack = elf.segment(PT_GNU_STACK)
    imports = {name for name, _, shndx in elf.symbols(SHT_DYNSYM) if shndx == 0}
    entry = module_entry or "main"
    mains = [value for name, value, shndx in elf.symbols(SHT_SYMTAB) if name == entry and shndx != 0]
    if module_entry:
        text_relocations = DT_TEXTREL in dynamic or bool(flags & DF_TEXTREL)
        position = ("position-independent (no text relocations)", elf.type == ET_DYN and not text_relocations)
    else:
        position = ("PIE", elf.type == ET_DYN and bool(flags_1 & DF_1_PIE))
    checks = [
        position,
        ("RELRO", elf.segment(PT_GNU_RELRO) is not None),
        ("bind now (full RELRO)", bool(flags & DF_BIND_NOW or flags_1 & DF_1_NOW)),
        ("stack not executable", stack is not None and not stack[1] & PF_X),
        ("stack protector", "__stack_chk_fail" in imports),
        ("control-flow protection", bool(mains)
         and data[elf.file_offset(mains[0]):][:4] == ENDBR64),
    ]
    if fortified:
        checks.append(("fortified calls", any(n.endswith("_chk") and n != "__stack_chk_fail" for n in imports)))
    return checks


class Pe:
    """The parts of a PE32 file the checks read."""

    def __init__(self, data):
        if data[:2] != b"MZ":
            raise ValueError("not a PE file")
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (_, nsections, _, self.symbol_table, self.symbol_count, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x10B:
            raise ValueError("not a 32-bit PE")
        self.dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
        self.import_rva = struct.unpack_from("<I", data, optional + 96 + 8)[0]
        first = optional + optional_size
        self.sections = [struct.unpack_from("<8sIIII12xI", data, first + i * 40) for i in range(nsections)]

    def file_offset(self, rva):
        for _, vsize, vaddr, rawsize, rawptr, _ in self.sections:
            if vaddr <= rva < vaddr + max(vsize, rawsize):
                return rawptr + rva - vaddr
        raise ValueError(f"RVA {rva:#x} is in no section")

    def string(self, offset):
        return self.data[offset:self.data.index(b"\0", offset)].decode()

    def imported_dlls(self):
        dlls = []
        at = self.file_offset(self.import_rva) if self.import_rva else None
        while at is not None:
            name_rva = struct.unpack_from("<12xI", self.data, at)[0]
            if name_rva == 0:
                break
            dlls.append(self.string(self.file_offset(name_rva)))
            at += 20
        return dlls

    def symbol_names(self):
        """Names in the COFF symbol table: 8 bytes inline, or an offset into the string table after it."""
        strings = self.symbol_table + 18 * self.symbol_count
        at = self.symbol_table
        while at < strings:
            zeroes, offset = struct.unpack_from("<II", self.data, at)
            aux = self.data[at + 17]
            yield self.string(strings + offset) if zeroes == 0 else self.data[at:at + 8].rstrip(b"\0").decode("latin-1")
            at += 18 * (1 + aux)


def pe_checks(data):
    pe = Pe(data)
    wx = [name.rstrip(b"\0").decode() for name, *_, flags in pe.sections
          if flags & IMAGE_SCN_MEM_EXECUTE and flags & IMAGE_SCN_MEM_WRITE]
    dlls = pe.imported_dlls()
    foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
    symbols = set(pe.symbol_names())
    return [
        ("ASLR (dynamic base)", bool(pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE)),
        ("DEP (NX compatible)", bool(pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT)),
        ("no writable code" + (f" (writable and executable: {', '.join(wx)})" if wx else ""), not wx),
        ("stack protector linked in", "___stack_chk_fail" in symbols and "___stack_chk_guard" in symbols),
        ("system DLLs only" + (f" (also {', '.join(foreign)})" if foreign else ""), bool(dlls) and not foreign),
    ]


def main(argv):
    if len(argv) < 3 or argv[1] not in ("elf", "pe"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[2], "rb") as f:
        data = f.read()
    options = argv[3:]
    module_entry = options[options.index("--module") + 1] if "--module" in options[:-1] else None
    checks = elf_checks(data, "--fortified" in options, module_entry) if argv[1] == "elf" else pe_checks(data)
    for name, ok in checks:
        print(f"{'ok' if ok else 'MISSING'}: {name}")
    return 0 if all(ok for _, ok in checks) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
