#pragma once
// Harness peers of one match, each with the match's chat panel on an overlay canvas,
// the chat log set to the match scene, and a small keyboard that fires the Chat
// shortcut on Enter and raw-key listeners on their key. Peers' frames are 0.1 s.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "match/tests/TestShortcuts.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/tests/HarnessTestFixture.h"

namespace scrivora::match_test {

class ChatPanelTest : public HarnessTest {
protected:
    void TearDown() override {
        HarnessTest::TearDown();
        GlobalVars::SetIsMobile(false);
    }
    testsupport::MatchPeer& Peer(const std::string& id) { return peers->Peer(id); }
    ChatManager& Log(const std::string& id) { return Peer(id).match.Chat(); }

    // Every peer in play with its log in the match scene; nothing built yet.
    void StartPeers(std::vector<std::string> peerIds, bool mobile = false) {
        GlobalVars::SetIsMobile(mobile);
        StartPlaying(std::move(peerIds));
        for (const auto& id : ids) {
            Peer(id).With([&] {
                auto& hooks = Log(id).Hooks();
                hooks.activeScene = [] { return ChatScene::Match; };
                hooks.localPlayerId = [id] { return id; };
                hooks.formatSystemLine = [](const std::string& key, const std::string& nick) {
                    return key + ":" + nick;
                };
                auto shortcuts = std::make_shared<TestShortcuts>();
                Peer(id).client.Shortcuts().Install(shortcuts);
                shortcutsOf[id] = shortcuts;
                canvasOf[id] = &MakeMatchOverlayCanvas(Peer(id).runtime, "Canvas", 0);
            });
        }
    }
    // Started peers with the in-match panel each, sending to every player.
    void StartChats(std::vector<std::string> peerIds, bool mobile = false) {
        StartPeers(std::move(peerIds), mobile);
        for (const auto& id : ids)
            Peer(id).With([&] {
                chats[id] = &BuildIngameChat(*canvasOf[id], Peer(id).match, services);
                chats[id]->ChatSendTarget = ChatToAllPlayers(Peer(id).match.ClientMatch());
            });
        peers->RunFor(0.3);
    }
    // A typed line sent through the panel's submit button.
    void Type(const std::string& id, const std::string& text) {
        Peer(id).With([&] {
            IngameChat& chat = *chats[id];
            if (!chat.ChatInputIsShown()) chat.ShowChatWithHistory();
            chat.ChatInput->SetText(text);
            chat.ChatSubmitButton->Press();
        });
    }
    void System(const std::string& id, const std::string& text) {
        Peer(id).With([&] { Log(id).ReceiveSystemChat(text); });
    }
    std::vector<std::string> Shown(const std::string& id) {
        std::vector<std::string> texts;
        for (const auto& line : chats[id]->SpawnedLines())
            if (const ChatLine* l = line.Get()) texts.push_back(l->Text());
        return texts;
    }
    ChatLine* LastLine(const std::string& id) {
        const auto& lines = chats[id]->SpawnedLines();
        return lines.empty() ? nullptr : lines.back().Get();
    }
    ChatPanelServices services;
    std::map<std::string, std::shared_ptr<TestShortcuts>> shortcutsOf;
    std::map<std::string, platform::SceneObject*> canvasOf;
    std::map<std::string, IngameChat*> chats;
};

}  // namespace scrivora::match_test
