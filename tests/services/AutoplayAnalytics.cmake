# The analytics of one auto-played stage, through the whole boot: runs the executable on an empty
# data folder and checks that analytics.jsonl holds one "stage_play_detail" event with the eleven
# default parameters first and then the stage id, result and stars, and that the social and the
# attribution traces hold the same event by name alone.
#   cmake -DDEEPVAULT=<exe> -DWORK=<scratch folder> -P AutoplayAnalytics.cmake
foreach(name DEEPVAULT WORK)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "AutoplayAnalytics.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DEEPVAULT_DATA_DIR=${WORK}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            "${DEEPVAULT}" --headless --autoplay --stage normal_1_1 --report --seed 1
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "deepvault exited with ${status}: ${errors}")
endif()
string(JSON result GET "${report}" result)
string(JSON stars GET "${report}" stars)

# The lines of a trace whose "call" is `call`, in a list named `out`.
function(trace_calls file call out)
    file(STRINGS "${WORK}/${file}" lines)
    set(found "")
    foreach(line IN LISTS lines)
        string(JSON kind ERROR_VARIABLE missing GET "${line}" call)
        if(NOT missing AND kind STREQUAL call)
            list(APPEND found "${line}")
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

trace_calls(analytics.jsonl LogEvent events)
set(stageEvents "")
foreach(event IN LISTS events)
    string(JSON name GET "${event}" name)
    if(name STREQUAL "stage_play_detail")
        list(APPEND stageEvents "${event}")
    endif()
endforeach()
list(LENGTH stageEvents count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one stage_play_detail event in analytics.jsonl, found ${count}")
endif()
list(GET stageEvents 0 event)
string(JSON params GET "${event}" params)
string(JSON length LENGTH "${params}")
if(NOT length EQUAL 14)
    message(FATAL_ERROR "expected 11 defaults and 3 stage parameters, found ${length}: ${params}")
endif()
set(expected d_best_stage_normal d_best_stage_hard d_total_gold d_total_diamond d_total_key d_total_star
             d_total_play_time d_total_purchase_count d_total_pay_cash d_total_ad_watch d_user_lv stage_id
             stage_result star_count)
set(i 0)
foreach(want IN LISTS expected)
    string(JSON got GET "${params}" ${i} name)
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "parameter ${i} is ${got}, expected ${want}")
    endif()
    math(EXPR i "${i} + 1")
endforeach()
string(JSON stageId GET "${params}" 11 value)
string(JSON stageResult GET "${params}" 12 value)
string(JSON starCount GET "${params}" 13 value)
if(NOT stageId STREQUAL "normal_1_1" OR NOT result STREQUAL "Win" OR NOT stageResult EQUAL 1
   OR NOT starCount EQUAL stars)
    message(FATAL_ERROR "the event says ${stageId} ${stageResult} ${starCount}; the report ${result} ${stars}")
endif()

foreach(pair "social.jsonl;LogAppEvent" "attribution.jsonl;TrackEvent")
    list(GET pair 0 file)
    list(GET pair 1 call)
    trace_calls(${file} ${call} lines)
    set(seen 0)
    foreach(line IN LISTS lines)
        string(JSON name GET "${line}" name)
        string(JSON named LENGTH "${line}" params)
        if(name STREQUAL "stage_play_detail" AND named EQUAL 0)
            math(EXPR seen "${seen} + 1")
        endif()
    endforeach()
    if(NOT seen EQUAL 1)
        message(FATAL_ERROR "expected one name-only stage_play_detail line in ${file}, found ${seen}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
