# The headless acceptance of the boot: runs the built executable on a copy of a fixture data folder
# and checks the scene it reports, the ten boot steps in the log, and the save's 20 strings.
#   cmake -DDEEPVAULT=<exe> -DFIXTURE=<folder holding UserData> -DWORK=<scratch folder>
#         -DEXPECT=<scene name> -P HeadlessBoot.cmake
foreach(name DEEPVAULT FIXTURE WORK EXPECT)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "HeadlessBoot.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${FIXTURE}/UserData" DESTINATION "${WORK}")

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DEEPVAULT_DATA_DIR=${WORK}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            "${DEEPVAULT}" --headless --frames 900 --report --seed 7
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "deepvault exited with ${status}: ${errors}")
endif()
if(NOT report MATCHES "\"scene\":\"${EXPECT}\"")
    message(FATAL_ERROR "expected the ${EXPECT} scene, the report says: ${report}")
endif()

file(READ "${WORK}/deepvault.log" log)
set(rest "${log}")
set(number 1)
foreach(step BaseInitCo AppSettingCo ResouceLoad UserDataInit ManagersInit GameInit ConfigSetting
             PremissionRequestCo GameServiceLogInCo TermsRequestCo)
    string(FIND "${rest}" "boot step ${number}/10: ${step}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "boot step ${number} (${step}) is missing from the log, or out of order")
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
    math(EXPR number "${number} + 1")
endforeach()

file(STRINGS "${WORK}/UserData" header LIMIT_COUNT 1)
if(NOT header MATCHES "^DVSAVE 1 20 ")
    message(FATAL_ERROR "the save does not hold 20 strings: ${header}")
endif()
message(STATUS "booted headless to ${EXPECT}")
