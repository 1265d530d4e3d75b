# The developer option --lobby: on a save whose tutorial stage is unplayed (the boot would go to the
# tutorial) the run ends in the lobby, reports the tab and writes the frame as a picture.
#   cmake -DDEEPVAULT=<exe> -DFIXTURE=<folder holding UserData> -DWORK=<scratch folder>
#         -DTAB=<tab name, or empty for the default> -DEXPECT_TAB=<tab in the report> -P LobbyShot.cmake
foreach(name DEEPVAULT FIXTURE WORK EXPECT_TAB)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "LobbyShot.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${FIXTURE}/UserData" DESTINATION "${WORK}")

set(args --headless --lobby)
if(TAB)
    list(APPEND args ${TAB})
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DEEPVAULT_DATA_DIR=${WORK}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            "${DEEPVAULT}" ${args} --frames 240 --report --seed 7 --screenshot "${WORK}/lobby.png"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "deepvault exited with ${status}: ${errors}")
endif()
if(NOT report MATCHES "\"scene\":\"Lobby\".*\"exceptions\":0.*\"lobby\":\"${EXPECT_TAB}\"")
    message(FATAL_ERROR "expected the Lobby scene on the ${EXPECT_TAB} tab, the report says: ${report}")
endif()

# A PNG: its 8-byte signature and more than a header's worth of pixels.
file(SIZE "${WORK}/lobby.png" size)
file(READ "${WORK}/lobby.png" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR size LESS 1000)
    message(FATAL_ERROR "lobby.png is not a picture of the frame (signature ${signature}, ${size} bytes)")
endif()

# The option is for this run only: the save still sends the next boot to the tutorial.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DEEPVAULT_DATA_DIR=${WORK}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            "${DEEPVAULT}" --headless --frames 900 --report --seed 7
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report)
if(NOT status EQUAL 0 OR NOT report MATCHES "\"scene\":\"Tutorial\"")
    message(FATAL_ERROR "the next run without --lobby should boot to the tutorial: ${report}")
endif()
message(STATUS "booted headless to the lobby on ${EXPECT_TAB}")
