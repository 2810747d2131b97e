# Fails when a source file under one of -DROOTS="a;b" includes a windowing, GL, sound, physics or
# database header. Their include paths are never given to the game or the packages, but headers
# in a folder every compiler searches (/usr/include/sqlite3.h, AL/al.h, epoxy/gl.h) would still
# be found, so the sources are read.
set(pattern "#[ \t]*include[ \t]*[<\"](SDL|GL/|GLES|EGL/|KHR/|epoxy/|AL/|al\\.h|alc\\.h|bullet/|bt[A-Z]|LinearMath/|Bullet|sqlite3)")
set(found "")
foreach(root ${ROOTS})
  file(GLOB_RECURSE files ${root}/*.h ${root}/*.hpp ${root}/*.cpp ${root}/*.cc)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "${pattern}")
    foreach(line ${lines})
      string(APPEND found "\n  ${f}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "platform headers included where they must not be:${found}")
endif()
