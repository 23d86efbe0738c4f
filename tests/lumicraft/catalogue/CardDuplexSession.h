/*
 * Gives the shared session's project a new edit record with two-sided card data, so that a test
 * can start from duplex mode.
 */
#pragma once

// Puts the shared edit session into two-sided ID-card editing.

#include "KRCardEditInfo.h"
#include "KREditDataManager.h"
#include "KREditInfo.h"
#include "KRProjectInfo.h"

#include <gtest/gtest.h>

#include <memory>

// The assertion needs a void function, and when it fails it leaves this function only; the calling
// test runs on.
inline void startCardDuplexSession()
{
    auto& session = KREditDataManager::sharedManager();
    auto editInfo = std::make_shared<KREditInfo>();
    editInfo->setCardEditInfo(std::make_shared<KRCardEditInfo>());
    editInfo->cardEditInfo()->setEditMode(KRCardEditInfo::EditMode::twoSides);
    session.projectInfo()->setEditInfo(editInfo);
    session.setEditMode(KREditMode::idCard);
    ASSERT_TRUE(session.isCardDuplexMode());
}
