#pragma once

/// Where a battle stands. A solo turn runs TurnStart, MemberAction, AfterAction, then GameOverCheck and EnemyTurn for
/// each enemy that is due, then TurnPassing. In co-op the host waits for its guests at the two barriers.
enum class BattleStep {
    Idle = 0,
    Start = 1,
    Music = 2,
    Lobby = 3,
    WaitForCommand = 4,  ///< Another player is choosing.
    StageChange = 5,
    WaveEntry = 6,
    TurnStart = 7,
    MemberAction = 8,  ///< From the moment that the command panel opens until the action has been replayed.
    AfterAction = 9,
    GameOverCheck = 10,
    EnemyTurn = 11,
    TurnPassing = 12,
    TurnEndBarrier = 13,
    EnemyPhaseBarrier = 14,
    Result = 15,
    GameOver = 16,
    CommunicationError = 17,
};
