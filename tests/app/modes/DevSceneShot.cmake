# A developer test scene seen the way a maintainer looks at one: a copy of the shipped assets with
# the developer flag Config on, the scene shown headless, and its last frame written as a picture.
#   cmake -DDEEPVAULT=<exe> -DASSETS=<assets folder> -DWORK=<scratch folder> -DSCENE=<name> -P DevSceneShot.cmake
foreach(name DEEPVAULT ASSETS WORK SCENE)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "DevSceneShot.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(COPY "${ASSETS}" DESTINATION "${WORK}")
set(flags "${WORK}/assets/GlobalData/GlobalData.json")
file(READ "${flags}" text)
string(REGEX REPLACE "\"Config\": *false" "\"Config\": true" text "${text}")
file(WRITE "${flags}" "${text}")

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DEEPVAULT_DATA_DIR=${WORK}/data" "DEEPVAULT_ASSETS=${WORK}/assets"
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            "${DEEPVAULT}" --headless --show "${SCENE}" --frames 60 --report --screenshot "${WORK}/shot.png"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "deepvault exited with ${status}: ${errors}")
endif()
if(NOT report MATCHES "\"scene\":\"Config\".*\"exceptions\":0,\"show\":\"${SCENE}\"")
    message(FATAL_ERROR "expected the Config scene without exceptions, the report says: ${report}")
endif()
if(NOT EXISTS "${WORK}/shot.png")
    message(FATAL_ERROR "no picture was written")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "showed ${SCENE}")
