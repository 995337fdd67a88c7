#pragma once

#include "common/LoopbackSoapServer.h"
#include "common/OnlineTestSupport.h"
#include "platform/Profile.h"

#include <QSettings>
#include <gtest/gtest.h>

// A fresh profile whose services point at a loopback server, which notes the
// progress text showing as each request arrives.
class OnlineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        OnlineTest::ConfigureServices(m_server.HostUrl());
        m_server.onRequest = [this](const LoopbackSoapServer::Request&)
        { m_progress << OnlineTest::VisibleProgressMessage(); };
    }
    void TearDown() override { Profile::Open()->clear(); }

    LoopbackSoapServer m_server;
    QStringList m_progress;
};
