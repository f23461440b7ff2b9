; The Windows installer: per user without administrator rights, per machine when run elevated, with a
; Start-menu shortcut and an uninstaller that Apps and features lists and that leaves nothing behind.
;
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DICON=program.ico -DOUTFILE=setup.exe installer.nsi
;
; STAGE holds what the zip holds: xiaomian.exe, README.txt, THIRD-PARTY-NOTICES.txt.
; Options: /S silent; /CurrentUser installs per user even when elevated; /D=FOLDER the folder.
Unicode true
SetCompressor /SOLID lzma
SetDateSave on
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "xiaomian"
!define PUBLISHER "xiaomian authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
; Never asks for elevation: someone who wants it per machine runs it as administrator.
RequestExecutionLevel user
XPStyle on

LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CurrentUser" $1
  ${If} ${Errors}
    UserInfo::GetAccountType
    Pop $1
  ${Else}
    StrCpy $1 "User"
  ${EndIf}
  ${If} $1 == "Admin"
    SetShellVarContext all
    StrCpy $2 "$PROGRAMFILES\${PRODUCT}"
  ${Else}
    SetShellVarContext current
    StrCpy $2 "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
  ; /D= sets the folder before this runs.
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $2
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}/xiaomian.exe"
  File "${STAGE}/README.txt"
  File "${STAGE}/THIRD-PARTY-NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\xiaomian.exe" "" "$INSTDIR\xiaomian.exe" 0
  ; SHCTX is HKLM per machine and HKCU per user, as SetShellVarContext chose.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\xiaomian.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Var PerUser

; Per machine when the machine's uninstall entry names this folder, else per user.
Function un.onInit
  SetShellVarContext all
  StrCpy $PerUser 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != $INSTDIR
    SetShellVarContext current
    StrCpy $PerUser 1
  ${EndIf}
FunctionEnd

Section Uninstall
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\xiaomian.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The per-user parent folder goes too when this was all it held.
  ${If} $PerUser == 1
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; This runs from a copy of the uninstaller in the temporary folder, which no running program can
  ; delete: the system removes it at the next restart (where the account may ask for that).
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
SectionEnd
