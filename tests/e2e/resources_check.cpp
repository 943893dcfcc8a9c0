/*
 * Checks what is built into an exe without running it, and reports each finding to the tally. The
 * version block is read first, through the file version functions; then the exe is mapped as data
 * and its manifest and icon group are looked up in that mapping. Each of the two parts stops early
 * when its source can't be read, because the later checks would have nothing to look at.
 */
#include "resources_check.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace e2e {

namespace {

#pragma pack(push, 2)
// Mirrors the resource's byte layout. Packed to 2 an entry takes 14 bytes; with default alignment
// it would be padded to 16, and the directory below would no longer match.
struct GroupIconEntry {
  BYTE width, height, colorCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInRes;
  WORD id;
};
struct GroupIconDir {
  WORD reserved, type, count;
  GroupIconEntry entries[1];
};
#pragma pack(pop)

// The view points into the mapped module, so it is valid only until FreeLibrary. A resource that
// isn't found gives an empty view.
std::string_view ResourceBytes(HMODULE module, LPCWSTR id, LPCWSTR type) {
  HRSRC info = FindResourceW(module, id, type);
  if (info == nullptr) return {};
  HGLOBAL data = LoadResource(module, info);
  return {static_cast<const char*>(LockResource(data)), SizeofResource(module, info)};
}

std::wstring VersionString(const std::vector<BYTE>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  // 0407 is hexadecimal for 1031, the language CheckVersion expects in the translation table.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
  // A string that is absent gets a text of its own, so it can't pass for one that is present but
  // empty.
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length)) return L"<missing>";
  return length == 0 ? L"" : std::wstring(static_cast<const wchar_t*>(value));
}

void CheckVersion(Tally& t, const std::wstring& exe) {
  DWORD ignored = 0;
  // A file without version information gives size 0, and the empty block then fails the check
  // before anything is read into it.
  std::vector<BYTE> block(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  if (!t.Check("version block present",
               !block.empty() &&
                   GetFileVersionInfoW(exe.c_str(), 0, DWORD(block.size()), block.data()))) {
    return;
  }
  // VerQueryValueW hands out pointers into the block, which must outlive them; they stay null if
  // the query finds nothing.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
  // Each DWORD holds two parts of the version, the higher one first: 0x00010000 is 1.0.
  t.Check("file and product version 1.0.0.0",
          fixed != nullptr && fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0 &&
              fixed->dwProductVersionMS == 0x00010000 && fixed->dwProductVersionLS == 0);
  WORD* translation = nullptr;
  VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                 reinterpret_cast<void**>(&translation), &length);
  t.Check("language German (1031)", translation != nullptr && translation[0] == 1031);
  bool empty = true;
  for (const wchar_t* name :
       {L"CompanyName", L"FileDescription", L"InternalName", L"LegalCopyright", L"OriginalFilename",
        L"ProductName", L"Comments"}) {
    empty = empty && VersionString(block, name).empty();
  }
  t.Check("descriptive strings empty", empty);
}

}  // namespace

void CheckResources(Tally& t, const std::wstring& exe) {
  CheckVersion(t, exe);
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!t.Check("exe opens as data", module != nullptr)) return;

  const std::string_view manifest = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  const auto has = [&](std::string_view part) {
    return manifest.find(part) != std::string_view::npos;
  };
  t.Check("manifest: common controls 6",
          has("name=\"Microsoft.Windows.Common-Controls\"") && has("version=\"6.0.0.0\""));
  t.Check("manifest: asInvoker, no UI access",
          has("level=\"asInvoker\"") && has("uiAccess=\"false\""));
  t.Check("manifest: per-monitor v2 DPI awareness, with the older fallback",
          has("<dpiAwareness") && has("PerMonitorV2") && has("<dpiAware") && has("true/pm"));

  const std::string_view group = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  const auto* dir = reinterpret_cast<const GroupIconDir*>(group.data());
  // The size is tested first, so a missing or short group fails before dir is read. Four bits per
  // pixel give the 16 colours.
  t.Check("icon: 32 x 32 pixels, 16 colours",
          group.size() >= sizeof(GroupIconDir) && dir->type == 1 && dir->count == 1 &&
              dir->entries[0].width == 32 && dir->entries[0].height == 32 &&
              dir->entries[0].colorCount == 16 && dir->entries[0].bitCount == 4);
  // Comes last, since manifest, group and dir all point into the module.
  FreeLibrary(module);
}

}  // namespace e2e
