// LocalData: the game's one save file of 19 parts, reached as UserDataMan::data(). It declares the
// parts, builds fresh ones, offers a getter per part and the cloud copy of the live parts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/save/IUserData.h"
#include "data/save/PartType.h"
#include "data/save/SaveData.h"
#include "data/save/SavedParts.h"
#include "foundation/DicT.h"
#include "foundation/SingletonPure.h"

class LocalData : public SingletonPure<LocalData>,
                  public SaveData::IDataHandler,
                  public UserData::SavedPartGetters<LocalData> {
public:
    static constexpr const char* DATA_VERSION = "20210312 - 0001";
    static constexpr const char* KEY_USER = "key_user";  // key of the cloud copy in the game-services store

    DicT<std::shared_ptr<UserData::IUserData>> datas;  // tag -> live part, in file order
    DicT<UserData::PartType> types;                    // tag -> class of that part
    std::unique_ptr<SaveData> db;                      // the open save; null after ResetData

    // Opens the save file of that name in the player's data folder: loads it, or starts a new
    // player (written at the first SaveAll). True when a save was loaded.
    bool Open(const std::string& identifier);
    // The one save entry of the game.
    SaveData::SaveResult SaveAll();

    UserData::IUserData* PartOf(std::string_view tag) const;

    // The cloud copy of the live parts.
    std::string ToJson() const;
    // Imports a cloud copy into the live parts. The copy is read whole and checked first (every
    // part readable, every card and stage id known to the tables); a bad copy throws
    // std::invalid_argument and leaves every live part as it was. Before anything changes, the
    // current save is also written to "<file>-before-cloud" so the local progress can be brought
    // back. Parts the copy lacks stay as they are. The caller saves afterwards.
    void FromJson(std::string_view json);
    // The file the local save is kept in while a cloud copy replaces it.
    std::string BeforeCloudFileName() const;

    // With a store open: ResetData(). Otherwise deletes the save file of that name, which must be
    // a plain file name in the data folder (separators and ".." are refused, with a log line).
    void RemoveData(const std::string& account);
    // Deletes the open store's file and its backup, and forgets the store.
    void ResetData();
    // Every part back to its start data, in file order (the developer reset).
    void ResetAllData();
    // Saves, then forgets the store.
    void Close();
    void PrintAll();
    static std::string MakeFileName(const std::string& identifier) { return identifier; }

    // SaveData::IDataHandler
    void InitSaveDataTag(const SaveData::AddTagDelegate& addTag) override;
    void InitSaveDataOnCreated(const std::string& tag, UserData::IUserData& data) override;
    void InitSaveDataOnLoaded(SaveData::Parts& loaded) override;
};
