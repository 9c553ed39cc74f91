; The installer: Quiletta for the current user, with no administrator rights needed.
; It installs the program and its link library, a Start-menu shortcut and an uninstaller
; listed under the user's installed programs, and makes the settings key that the program opens
; but never makes itself, so that its settings persist. /S installs and uninstalls silently.
;   makensis -DBUILD_DIR=<dir with quiletta.exe and linkora.dll> -DOUT_FILE=<setup.exe> \
;            -DVERSION=1.11.0 Quiletta.nsi

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Quiletta"
!define SETTINGS_KEY "Software\Quiletta"
!define LISTING_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quiletta"
!define HKEY_CURRENT_USER 0x80000001

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
Icon "..\src\mainwindow\art\mainicon.ico"
UninstallIcon "..\src\mainwindow\art\mainicon.ico"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "Quiletta developers"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 Quiletta developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A running copy holds its files: it is asked to close, as its close button would (it saves
; its settings first), and given a moment.
!macro CloseRunningCopies
  ${Do}
    FindWindow $0 "QuilettaWindow" "${PRODUCT}"
    ${IfThen} $0 == 0 ${|} ${ExitDo} ${|}
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    Sleep 300
    IntOp $1 $1 + 1
    ${IfThen} $1 > 20 ${|} ${ExitDo} ${|}
  ${Loop}
!macroend

Section "Install"
  SetShellVarContext current
  !insertmacro CloseRunningCopies
  SetOutPath "$INSTDIR"
  File "${BUILD_DIR}\quiletta.exe"
  File "${BUILD_DIR}\linkora.dll"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quiletta.exe" "" "$INSTDIR\quiletta.exe" 0

  ; The settings key, empty: the program opens it and fills it when it closes.
  System::Call "advapi32::RegCreateKeyExW(p ${HKEY_CURRENT_USER}, w '${SETTINGS_KEY}', i 0, p 0, i 0, i 0x20006, p 0, *p .r0, p 0) i .r1"
  ${If} $1 == 0
    System::Call "advapi32::RegCloseKey(p r0)"
  ${EndIf}

  WriteRegStr HKCU "${LISTING_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${LISTING_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${LISTING_KEY}" "Publisher" "Quiletta developers"
  WriteRegStr HKCU "${LISTING_KEY}" "DisplayIcon" "$INSTDIR\quiletta.exe"
  WriteRegStr HKCU "${LISTING_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${LISTING_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${LISTING_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${LISTING_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${LISTING_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro CloseRunningCopies
  Delete "$INSTDIR\quiletta.exe"
  Delete "$INSTDIR\linkora.dll"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${LISTING_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
