#include "PluginProcessor.h"

void VornaSynthAudioProcessor::seyEffectmatrixProcessor (std::vector<std::vector<int>>& matrix)
{
    // Every hand-over is stored; the flag only asks the audio thread to rebuild its matrix,
    // so two edits within one block period both take effect.
    writeWiring ([&] {
        for (int i = 0; i < numEffectNodes; ++i)
        {
            for (int j = 0; j < numEffectNodes; ++j)
            {
                if (auto* parameter = treeState.getParameter (connectionId (i, j)))
                {
                    const auto value = (float) matrix[(size_t) i][(size_t) j];
                    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
                }
            }
        }
    });

    matrixChanged = true;
}

bool VornaSynthAudioProcessor::connectionParamsChanged() const noexcept
{
    for (int i = 0; i < numEffectNodes; ++i)
        for (int j = 0; j < numEffectNodes; ++j)
            if ((int) connectionParams[i][j]->load (std::memory_order_relaxed) != requestedConnections[i][j])
                return true;

    return false;
}

void VornaSynthAudioProcessor::rebuildEffectMatrix() noexcept
{
    // Clear the flag first: a hand-over arriving while we copy raises it again for the next block.
    matrixChanged = false;

    for (int i = 0; i < numEffectNodes; ++i)
    {
        for (int j = 0; j < numEffectNodes; ++j)
        {
            requestedConnections[i][j] = (int) connectionParams[i][j]->load (std::memory_order_relaxed);
            effectMatrix[(size_t) i][(size_t) j] = requestedConnections[i][j];
        }
    }

    NodeVisits visits {};
    leaveOutLoopClosingConnections (inputNode, visits);

    for (auto& count : effectCounts)
        count = {};

    calculaeOnlineEffect (inputNode);
}

void VornaSynthAudioProcessor::leaveOutLoopClosingConnections (int node, NodeVisits& visits) noexcept
{
    // A loop would keep its nodes waiting for an input that never arrives, silencing everything they
    // feed. Walking depth first from the input node in node order, a connection back to a node still
    // on the walk closes a loop: that connection alone is left out, the same one on every rebuild.
    visits[(size_t) node] = NodeVisit::onWalk;

    auto& row = effectMatrix[(size_t) node];
    for (int k = 0; k < numEffectNodes; ++k)
    {
        if (row[(size_t) k] != 1)
            continue;

        if (visits[(size_t) k] == NodeVisit::onWalk)
            row[(size_t) k] = 0;
        else if (visits[(size_t) k] == NodeVisit::notYet)
            leaveOutLoopClosingConnections (k, visits);
    }

    visits[(size_t) node] = NodeVisit::done;
}

void VornaSynthAudioProcessor::calculaeOnlineEffect (int node)
{
    const auto& row = effectMatrix[(size_t) node];
    for (int k = 0; k < numEffectNodes; ++k)
    {
        if (row[(size_t) k] != 1)
            continue;

        auto& count = effectCounts[(size_t) k].inputCount;
        const int previous = count;
        count = previous + 1;

        if (previous <= 0)
            calculaeOnlineEffect (k);
    }
}

void VornaSynthAudioProcessor::callEfectGraph (int row, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto& source = effectBuffers[(size_t) row];

    for (int k = 0; k < numEffectNodes; ++k)
    {
        if (effectMatrix[(size_t) row][(size_t) k] != 1)
            continue;

        auto& target = effectBuffers[(size_t) k];
        auto& count = effectCounts[(size_t) k];
        const float endGain = connectionVolumeParams[row][k]->load (std::memory_order_relaxed) / (float) count.inputCount;
        const float startGain = gainsStartAtTarget ? endGain : lastConnectionGain[row][k];

        for (int c = 0; c < 2; ++c)
            target.addFromWithRamp (c, 0, source.getReadPointer (c), blockSize, startGain, endGain);

        lastConnectionGain[row][k] = endGain;

        if (--count.pendingCount == 0)
        {
            effectsHaveRun = effectsHaveRun || k != outputNode;
            runOrRestEffect (k, buffer, midi);
            callEfectGraph (k, buffer, midi);
        }
    }
}
