# `cmake --install` into a fresh folder, then the layout checked: the
# programs in bin/, the manual in the documentation folder and not in bin/,
# and the manual where the program looks for it (ORVELSIM_MANUAL_DIR, from
# bin/). Run as: cmake -DBUILD_DIR=… -DPREFIX=… -DBINDIR=… -DDOCDIR=…
#                      -DMANUAL_DIR=… -DGUI=ON|OFF -P InstallLayoutTest.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected "${BINDIR}/orvelsim-cli")
set(absent "")
if(GUI)
  list(APPEND expected "${BINDIR}/orvelsim" "${DOCDIR}/orvel_hall.html" "${DOCDIR}/orvel_hall_en.html" "share/applications/orvelsim.desktop"
       "share/icons/hicolor/scalable/apps/orvelsim.svg" "${BINDIR}/${MANUAL_DIR}/orvel_hall.html")
  list(APPEND absent "${BINDIR}/orvel_hall.html")
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(file IN LISTS absent)
  if(EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "installed where it does not belong: ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
