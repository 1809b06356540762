# Run by `cmake --install` (and so by CPack): writes the menu entry with the path the program is
# installed to under the prefix of this install, and installs it. Set by the caller: HM_BINDIR,
# HM_DATADIR (relative to the prefix, or absolute), HM_DESKTOP_IN, HM_DESKTOP_OUT.
if(IS_ABSOLUTE "${HM_BINDIR}")
  set(exe "${HM_BINDIR}/haremori5")
else()
  set(exe "${CMAKE_INSTALL_PREFIX}/${HM_BINDIR}/haremori5")
endif()
cmake_path(NORMAL_PATH exe)

# TryExec is a plain string value; Exec is a command line whose program is quoted when the path
# has a blank or a character the command line reserves. In both, a backslash of the value is
# doubled, and % is doubled in Exec.
string(REPLACE "\\" "\\\\" HM_TRY_EXEC "${exe}")
if(exe MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
  set(HM_EXEC "${exe}")
else()
  set(quoted "${exe}")
  foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" quoted "${quoted}")
  endforeach()
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(HM_EXEC "\"${quoted}\"")
endif()

configure_file("${HM_DESKTOP_IN}" "${HM_DESKTOP_OUT}" @ONLY)
if(IS_ABSOLUTE "${HM_DATADIR}")
  set(dest "${HM_DATADIR}/applications")
else()
  set(dest "${CMAKE_INSTALL_PREFIX}/${HM_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${dest}" TYPE FILE FILES "${HM_DESKTOP_OUT}")
