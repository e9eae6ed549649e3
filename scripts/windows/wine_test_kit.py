#!/usr/bin/env python3
"""The Windows test copy of a Firebird kit whose DLLs call functions that
Wine implements as aborting stubs: the Windows private-namespace functions
(Firebird 5 names its shared-memory objects in a private namespace).

In the copy, each DLL that imports one of those functions from KERNEL32.dll
has the name of that import table entry's DLL rewritten, in place, to the
test stand-in (udf/tests/standins/kernel32_namespace_standin.cpp): the
stand-in implements the private-namespace functions as failing with
ERROR_CALL_NOT_IMPLEMENTED and forwards every other function the DLLs
import from KERNEL32.dll to KERNEL32.dll itself.  Nothing else in the DLLs
changes.  The kit itself is never written to.

  wine_test_kit.py def STAND_IN_NAME OUT.def KIT...
      the stand-in's export list: its own functions and a forwarder for
      every other KERNEL32.dll function the kits' patched DLLs import
  wine_test_kit.py copy KIT STAND_IN.dll IB_UTIL.dll OUT_DIR
      OUT_DIR made afresh: a copy of KIT with the DLLs patched, the stand-in
      beside fbclient.dll, and IB_UTIL.dll there too unless the kit has an
      ib_util.dll of its own
"""
import os
import shutil
import struct
import sys

# The functions the stand-in implements, with its own symbol for each.
STAND_IN_FUNCTIONS = {
    "CreateBoundaryDescriptorA": "tessarin_create_boundary_descriptor",
    "AddSIDToBoundaryDescriptor": "tessarin_add_sid_to_boundary_descriptor",
    "DeleteBoundaryDescriptor": "tessarin_delete_boundary_descriptor",
    "CreatePrivateNamespaceA": "tessarin_create_private_namespace",
    "OpenPrivateNamespaceA": "tessarin_open_private_namespace",
    "ClosePrivateNamespace": "tessarin_close_private_namespace",
}
SYSTEM_DLL = "kernel32.dll"


def fail(message):
    sys.exit("wine_test_kit.py: " + message)


class PeImage:
    """The import tables of a 64-bit PE file held in memory."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.data = bytearray(f.read())
        if self.data[:2] != b"MZ":
            fail(path + ": not a PE file")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            fail(path + ": not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
        optional = pe + 24
        if struct.unpack_from("<H", self.data, optional)[0] != 0x20B:
            fail(path + ": not a 64-bit PE file")
        directories = struct.unpack_from("<I", self.data, optional + 108)[0]
        self.directories = [struct.unpack_from("<II", self.data, optional + 112 + 8 * i)
                            for i in range(min(directories, 16))]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", self.data, table + 40 * i)
                         for i in range(sections)]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                if rva - address >= raw_size:
                    break
                return raw + rva - address
        fail("%s: RVA 0x%x lies in no section's data" % (self.path, rva))

    def string(self, rva):
        start = self.offset(rva)
        end = self.data.index(b"\0", start)
        return self.data[start:end].decode("ascii")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imports(self):
        """(name RVA, DLL name, bound stamp, [function names]) per descriptor."""
        rva, _ = self.directory(1)
        result = []
        while rva:
            lookup, stamp, _, name, first = struct.unpack_from("<IIIII", self.data, self.offset(rva))
            if not (lookup or name or first):
                break
            result.append((name, self.string(name), stamp, self.functions(lookup or first)))
            rva += 20
        return result

    def functions(self, thunk):
        names = []
        while True:
            entry = struct.unpack_from("<Q", self.data, self.offset(thunk))[0]
            if not entry:
                return names
            names.append(None if entry >> 63 else self.string((entry & 0x7FFFFFFF) + 2))
            thunk += 8

    def delay_imported_dlls(self):
        rva, _ = self.directory(13)
        dlls = []
        while rva:
            name = struct.unpack_from("<I", self.data, self.offset(rva) + 4)[0]
            if not name:
                break
            dlls.append(self.string(name).lower())
            rva += 32
        return dlls


def system_imports(image):
    """The KERNEL32.dll descriptors that import a stand-in function."""
    found = []
    for name_rva, dll, stamp, functions in image.imports():
        if dll.lower() != SYSTEM_DLL or not set(functions) & set(STAND_IN_FUNCTIONS):
            continue
        if None in functions:
            fail(image.path + ": imports from KERNEL32.dll by ordinal")
        if stamp:
            fail(image.path + ": its KERNEL32.dll imports are bound")
        found.append((name_rva, dll, functions))
    if SYSTEM_DLL in image.delay_imported_dlls():
        fail(image.path + ": delay-loads KERNEL32.dll")
    return found


def kit_dlls(kit):
    """The DLLs the engine loads: the kit's top folder, plugins\\, intl\\."""
    for folder in (kit, os.path.join(kit, "plugins"), os.path.join(kit, "intl")):
        for entry in sorted(os.listdir(folder)):
            if entry.lower().endswith(".dll"):
                yield os.path.join(folder, entry)


def write_def(stand_in_name, out, kits):
    forwarded = set()
    for path in (dll for kit in kits for dll in kit_dlls(kit)):
        for _, _, functions in system_imports(PeImage(path)):
            forwarded.update(f for f in functions if f not in STAND_IN_FUNCTIONS)
    lines = ["LIBRARY " + stand_in_name, "EXPORTS"]
    lines += ["  %s = %s" % item for item in sorted(STAND_IN_FUNCTIONS.items())]
    lines += ["  %s = KERNEL32.%s" % (name, name) for name in sorted(forwarded)]
    with open(out + ".tmp", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(out + ".tmp", out)


def patch(path, stand_in_name):
    """Points the DLL's KERNEL32.dll imports at the stand-in; True if any."""
    image = PeImage(path)
    found = system_imports(image)
    for name_rva, dll, _ in found:
        if len(stand_in_name) > len(dll):
            fail("the stand-in's name %s is longer than %s" % (stand_in_name, dll))
        start = image.offset(name_rva)
        image.data[start:start + len(dll)] = stand_in_name.encode("ascii").ljust(len(dll), b"\0")
    if found:
        with open(path, "wb") as f:
            f.write(image.data)
    return bool(found)


def make_copy(kit, stand_in, ib_util, out):
    scratch = out + ".making"
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(kit, scratch, symlinks=True,
                    ignore=shutil.ignore_patterns("firebird.log", ".unpacked-*"))
    stand_in_name = os.path.basename(stand_in)
    patched = [os.path.relpath(p, scratch) for p in kit_dlls(scratch) if patch(p, stand_in_name)]
    if not patched:
        fail(kit + ": no DLL imports a stand-in function")
    shutil.copy2(stand_in, scratch)
    own_ib_util = os.path.exists(os.path.join(scratch, "ib_util.dll"))
    if not own_ib_util:
        shutil.copy2(ib_util, scratch)
    with open(os.path.join(scratch, "WINE-TEST-COPY.txt"), "w") as f:
        f.write("Test copy of %s made by scripts/windows/wine_test_kit.py: these DLLs\n"
                "import the private-namespace functions from %s instead of KERNEL32.dll:\n  %s\n"
                "ib_util.dll is %s.\n"
                % (kit, stand_in_name, "\n  ".join(patched), "the kit's own" if own_ib_util else ib_util))
    shutil.rmtree(out, ignore_errors=True)
    os.replace(scratch, out)


def main(argv):
    if len(argv) >= 5 and argv[1] == "def":
        write_def(argv[2], argv[3], argv[4:])
    elif len(argv) == 6 and argv[1] == "copy":
        make_copy(argv[2], argv[3], argv[4], argv[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
